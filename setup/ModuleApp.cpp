// The wizard library's one application object, made when the library is loaded.
#include "KVSetupApp.h"

setup::CKVSetupApp theApp;
