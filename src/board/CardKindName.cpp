#include "board/CardKindName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "cards/Card.h"

namespace gv {

std::string CardKindName(const Card& card) {
    // Every card of the board is named at every turn's hash: each class is demangled once.
    thread_local std::unordered_map<std::type_index, std::string> names;
    auto [it, fresh] = names.try_emplace(std::type_index(typeid(card)));
    if (!fresh) return it->second;
    const char* mangled = typeid(card).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    if (name.rfind("gv::", 0) == 0) name = name.substr(4);
    it->second = name;
    return name;
}

}  // namespace gv
