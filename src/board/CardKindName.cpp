#include "board/CardKindName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "cards/Card.h"

namespace gv {

std::string CardKindName(const Card& card) {
    const char* mangled = typeid(card).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    if (name.rfind("gv::", 0) == 0) name = name.substr(4);
    return name;
}

}  // namespace gv
