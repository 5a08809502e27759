/*
 * Passes an address to the page's script, whose non-zero answer becomes true.
 */
#include "platform/web/BrowserLinks.h"

// In web/library.js.
extern "C" int gv_open_in_new_tab(const char* uri);

namespace gv {

bool OpenInNewTab(const std::string& uri) {
    return gv_open_in_new_tab(uri.c_str()) != 0;
}

}  // namespace gv
