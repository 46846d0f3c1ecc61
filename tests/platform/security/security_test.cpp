/*
 * Checks that ConvertStringSecurityDescriptorToSecurityDescriptorW turns well-formed SDDL texts
 * into descriptors of some size whose memory LocalFree gives back in full. Malformed texts and an
 * unknown revision must fail with the matching last error and no descriptor.
 */
#include <gtest/gtest.h>
#include <sddl.h>
#include <windows.h>
#include <winplat/control/memory.h>

namespace {

TEST(SecurityDescriptor, AcceptsWellFormedTexts) {
    for (const char16_t* text :
         {u"D:(A;OICI;GA;;;WD)", u"D:P(A;;GA;;;SY)(A;;GRGX;;;BU)", u"O:BAG:SYD:(D;;0x1f01ff;;;AN)",
          u"D:AI(A;ID;FA;;;S-1-5-32-544)", u"S:(AU;SAFA;GA;;;WD)", u"D:",
          u"D:(OA;;CR;ab721a53-1e2f-11d0-9819-00aa0040529b;;AU)"}) {
        // Live blocks before the call; after LocalFree the count must be back to it, so every
        // block the conversion made goes with that one LocalFree.
        size_t blocks = winplat::control::LiveMemoryBlocks();
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        ULONG size = 0;
        EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(text, SDDL_REVISION_1,
                                                                         &descriptor, &size))
            << winplat::control::LiveMemoryBlocks();
        EXPECT_GT(size, 0u);
        // LocalFree returns null when it succeeds.
        EXPECT_EQ(LocalFree(descriptor), nullptr);
        EXPECT_EQ(winplat::control::LiveMemoryBlocks(), blocks);
    }
}

TEST(SecurityDescriptor, RejectsGarbage) {
    for (const char16_t* text :
         {u"", u"garbage", u"D:(A;OICI;GA;;;WD", u"D:(A;OICI;GA;;WD)", u"D:(X;;GA;;;WD)",
          u"D:(A;ZZ;GA;;;WD)", u"D:(A;;QQ;;;WD)", u"D:(A;;GA;;;NOBODY)", u"D:(A;;;;;WD)",
          u"D:(A;;GA;;;WD)x", u"D:(A;;GA;;;WD)D:(A;;GA;;;WD)", u"Q:(A;;GA;;;WD)",
          u"D:(A;;GA;not-a-guid;;WD)", u"O:D:(A;;GA;;;WD)", u"D:(A;;GA;;;S-1-)"}) {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        // The size pointer may be null.
        EXPECT_FALSE(ConvertStringSecurityDescriptorToSecurityDescriptorW(text, SDDL_REVISION_1,
                                                                          &descriptor, nullptr))
            << std::string(text, text + std::char_traits<char16_t>::length(text));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        // A failed conversion leaves the output pointer null.
        EXPECT_EQ(descriptor, nullptr);
    }
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // Revision 2 with a well-formed text fails for the revision alone.
    EXPECT_FALSE(ConvertStringSecurityDescriptorToSecurityDescriptorW(u"D:(A;OICI;GA;;;WD)", 2,
                                                                      &descriptor, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_UNKNOWN_REVISION));
}

}  // namespace
