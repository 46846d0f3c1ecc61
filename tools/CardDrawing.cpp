/*
 * Draws onto a GDI device context, producing either a test card that fills the page or a picture
 * scaled to fit it. PictureDib turns an RgbImage into a top-down 24-bit DIB for StretchDIBits.
 * Every GDI call passes through Check, which throws on a zero or null result, so any failed
 * drawing call ends the job. Selection selects a pen, brush or font for one scope and restores the
 * previous object afterwards. DrawTestCard lays out its sections from top to bottom, moving y down
 * by shares of the page height.
 */
#include "CardDrawing.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace printhost {

PictureDib::PictureDib(const RgbImage& image) : width(image.width), height(image.height) {
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = -image.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // Rows are padded to 4 bytes. A width of 5 gives 15 bytes, rounded up to 16.
    const size_t stride = (3 * static_cast<size_t>(image.width) + 3) / 4 * 4;
    bits.assign(stride * image.height, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.At(x, y);
            uint8_t* d = &bits[y * stride + 3 * x];
            // The DIB stores each pixel blue first, so red and blue swap places.
            d[0] = p[2];
            d[1] = p[1];
            d[2] = p[0];
        }
}

namespace {

// A drawing call that failed leaves the card wrong, so it ends the job.
template <typename Result>
Result Check(Result result, const char* call) {
    // A zero or null result counts as failure. Calls that report failure another way, such as
    // SetTextColor, are turned into a bool before being checked.
    if (!result) throw std::runtime_error(std::string("drawing the card failed in ") + call);
    return result;
}

// Selects a drawing object into the device context for the lifetime of the object, and deletes
// the object afterwards when it owns it.
class Selection {
  public:
    // The object is checked before selecting, so a failed create throws with the creating call's
    // name.
    Selection(HDC dc, HGDIOBJ object, bool owned, const char* creator)
        : dc_(dc), object_(Check(object, creator)), owned_(owned) {
        old_ = SelectObject(dc, object_);
        if (!old_) {
            // The constructor throws here, so the destructor will not run. The owned object has to
            // be deleted now.
            if (owned_) DeleteObject(object_);
            throw std::runtime_error("drawing the card failed in SelectObject");
        }
    }
    ~Selection() {
        // The previous object is restored first, so the owned object is no longer selected when it
        // is deleted.
        SelectObject(dc_, old_);
        if (owned_) DeleteObject(object_);
    }
    // Copying is deleted so an object is never restored or deleted twice. Pen and Brush return a
    // Selection by value through guaranteed copy elision.
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

  private:
    HDC dc_;
    HGDIOBJ object_;
    bool owned_;
    HGDIOBJ old_ = nullptr;
};

Selection Pen(HDC dc, int width, COLORREF color) {
    return Selection(dc, CreatePen(PS_SOLID, width, color), true, "CreatePen");
}

Selection Brush(HDC dc, COLORREF color) {
    return Selection(dc, CreateSolidBrush(color), true, "CreateSolidBrush");
}

void Blit(HDC dc, int x, int y, int w, int h, const PictureDib& dib) {
    Check(StretchDIBits(dc, x, y, w, h, 0, 0, dib.width, dib.height, dib.bits.data(), &dib.info,
                        DIB_RGB_COLORS, SRCCOPY),
          "StretchDIBits");
}

void Line(HDC dc, int x0, int y0, int x1, int y1) {
    Check(MoveToEx(dc, x0, y0, nullptr), "MoveToEx");
    Check(LineTo(dc, x1, y1), "LineTo");
}

void FillRect(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
    const Selection brush = Brush(dc, color);
    // The null pen leaves only the brush's fill. With no outline, Rectangle stops one pixel short
    // of right and bottom, and the +1 puts them back. So FillRect(dc, 0, 0, 9, 9, c) fills 10 by
    // 10.
    const Selection pen(dc, GetStockObject(NULL_PEN), false, "GetStockObject");
    Check(Rectangle(dc, left, top, right + 1, bottom + 1), "Rectangle");
}

// A smooth picture: hues across, light to dark down, with a soft highlight.
RgbImage Gradient(int width, int height) {
    RgbImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(3 * static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // `hue` runs from 0 to 6 across the width, and `light` from 1 down to 0.2. `glow` is a
            // bell centred at 30% of the width and of the height.
            const double hue = 6.0 * x / width;
            const double light = 1.0 - 0.8 * y / height;
            const double dx = x - 0.3 * width, dy = y - 0.3 * height;
            const double glow = std::exp(-(dx * dx + dy * dy) / (0.02 * width * height));
            uint8_t* p = image.At(x, y);
            for (int c = 0; c < 3; ++c) {
                double h = std::fmod(hue + 2.0 * c, 6.0);
                // A triangle wave of the hue, shifted by 2 for each channel. For example, at x = 0
                // red is clamp(3 − 1) = 1, green is |2 − 3| − 1 = 0, and blue is 0.
                double v = std::clamp(std::abs(h - 3.0) - 1.0, 0.0, 1.0);
                v = std::clamp(v * light + glow * 0.6, 0.0, 1.0);
                // Adding 0.5 rounds to the nearest byte value.
                p[c] = static_cast<uint8_t>(v * 255.0 + 0.5);
            }
        }
    return image;
}

void Text(HDC dc, int x, int y, int size, COLORREF color, const std::u16string& text) {
    LOGFONTW font{};
    // A negative height selects the font by character height. A weight of 700 is bold.
    font.lfHeight = -size;
    font.lfWeight = 700;
    const std::u16string face = u"DejaVu Sans";
    // lfFaceName starts zeroed, so the copied name stays terminated.
    std::copy(face.begin(), face.end(), font.lfFaceName);
    const Selection selected(dc, CreateFontIndirectW(&font), true, "CreateFontIndirectW");
    Check(SetTextColor(dc, color) != CLR_INVALID, "SetTextColor");
    // A transparent background keeps text from painting a box behind it.
    Check(SetBkMode(dc, TRANSPARENT), "SetBkMode");
    Check(TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size())), "TextOutW");
}

}  // namespace

void DrawTestCard(HDC dc, int width, int height, int cardNumber) {
    // Widths follow the page's width and heights its height, so the card fills a portrait and
    // a landscape page alike.
    const int margin = std::min(width, height) / 20;
    const int inner = width - 2 * margin;
    const auto rows = [&](double share) { return static_cast<int>(height * share); };
    int y = margin;

    Text(dc, margin, y, rows(0.045), RGB(0, 0, 0), u"Brelk XV20P test card");
    y += rows(0.06);
    std::u16string number = u"card ";
    // The digits are ASCII, so widening each char gives the same text.
    for (char c : std::to_string(cardNumber)) number += static_cast<char16_t>(c);
    Text(dc, margin, y, rows(0.022), RGB(90, 90, 90), number);
    y += rows(0.04);

    // Colour patches: the primaries, the inks and black.
    const COLORREF patches[] = {RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),
                                RGB(0, 255, 255), RGB(255, 0, 255), RGB(255, 255, 0),
                                RGB(0, 0, 0)};
    // Integer division can leave up to 6 pixels unfilled at the right end of the row. Each patch
    // ends 1 pixel before the next starts, so patches do not overlap.
    const int patch = inner / 7;
    for (int i = 0; i < 7; ++i)
        FillRect(dc, margin + i * patch, y, margin + (i + 1) * patch - 1, y + rows(0.08) - 1,
                 patches[i]);
    y += rows(0.1);

    // A grey ramp in 16 steps, from light grey to black.
    const int step = inner / 16;
    for (int i = 0; i < 16; ++i) {
        // The values go from 240 down to 0 at i = 15.
        const int v = 240 - i * 16;
        FillRect(dc, margin + i * step, y, margin + (i + 1) * step - 1, y + rows(0.04) - 1,
                 RGB(v, v, v));
    }
    y += rows(0.06);

    // Lines of growing width, and a fan.
    const int block = rows(0.14);
    for (int i = 0; i < 6; ++i) {
        // Widths run 1, 3, … 11. The pen is scoped to each iteration, so it is deleted before the
        // next one is made.
        const Selection pen = Pen(dc, 1 + 2 * i, RGB(0, 0, 0));
        Line(dc, margin, y + i * block / 6, margin + inner / 2, y + i * block / 6);
    }
    {
        const Selection blue = Pen(dc, 2, RGB(0, 0, 160));
        const int fanX = margin + 3 * inner / 4, fanY = y + block;
        const int reach = std::min(inner / 5, block);
        // Nine lines from 0 to π in eighths. The y of each end is subtracted, so the fan opens
        // upward.
        for (int i = 0; i <= 8; ++i) {
            const double a = 3.14159265358979 * i / 8;
            Line(dc, fanX, fanY, fanX + static_cast<int>(reach * std::cos(a)),
                 fanY - static_cast<int>(reach * std::sin(a)));
        }
    }
    y += block + rows(0.03);

    // Shapes: a filled ellipse and a triangle with outlines.
    const int shapes = rows(0.2);
    {
        const Selection outline = Pen(dc, 3, RGB(0, 0, 0));
        {
            // The inner scope releases the orange brush before the teal one is selected. The
            // outline pen serves both shapes.
            const Selection orange = Brush(dc, RGB(255, 140, 0));
            Check(Ellipse(dc, margin, y, margin + inner / 2 - margin / 2, y + shapes), "Ellipse");
        }
        const Selection teal = Brush(dc, RGB(0, 128, 128));
        const POINT triangle[] = {{margin + inner / 2 + margin / 2, y + shapes},
                                  {margin + 3 * inner / 4, y},
                                  {margin + inner, y + shapes}};
        Check(Polygon(dc, triangle, 3), "Polygon");
    }
    y += shapes + rows(0.03);

    // The photo-like gradient fills the rest.
    const int photoHeight = height - margin - y;
    // Built once, on the first call, and reused for every later card.
    static const PictureDib photo(Gradient(256, 256));
    // When the sections above have used up the page, photoHeight is 0 or less and the blit is
    // skipped.
    if (photoHeight > 0) Blit(dc, margin, y, inner, photoHeight, photo);
}

void DrawPicture(HDC dc, int width, int height, const PictureDib& picture) {
    // Scales to fit while keeping the aspect ratio. For example, 400 by 300 in 1000 by 1000 gives
    // a scale of 2.5, drawn as 1000 by 750 at (0,125).
    const double scale = std::min(static_cast<double>(width) / picture.width,
                                  static_cast<double>(height) / picture.height);
    // max(1, …) keeps a tiny scale from giving a zero-sized target.
    const int w = std::max(1, static_cast<int>(picture.width * scale));
    const int h = std::max(1, static_cast<int>(picture.height * scale));
    Blit(dc, (width - w) / 2, (height - h) / 2, w, h, picture);
}

}  // namespace printhost
