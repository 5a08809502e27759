#pragma once
// ICard: the five text fields every card face offers.

#include <string>

namespace gv {

class ICard {
  public:
    virtual ~ICard() = default;
    virtual void SetTextBigCenter(const std::string& text) = 0;
    virtual void SetTextSmallTopLeft(const std::string& text) = 0;
    virtual void SetTextSmallTopRight(const std::string& text) = 0;
    virtual void SetTextSmallBottmLeft(const std::string& text) = 0;
    virtual void SetTextSmallBottmRight(const std::string& text) = 0;
};

}  // namespace gv
