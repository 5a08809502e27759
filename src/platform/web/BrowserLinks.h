#pragma once
// Links the game opens (the store page, the privacy policy) go to a new tab of the browser.

#include <string>

namespace gv {

// False when the browser blocked the new tab.
bool OpenInNewTab(const std::string& uri);

}  // namespace gv
