#pragma once
// The scene the program opens with.

#include <string>

namespace gv {

// The name of the first scene; registers a title scene when the game has none of its own yet.
std::string FirstScene();

}  // namespace gv
