#pragma once
// Parameter: builds the query part of a request address. Values are percent-escaped (only
// letters, digits and "-._~" pass unchanged) because some, like the install referrer, come from
// outside; keys are the protocol's own and stay as they are.

#include <string>
#include <vector>

namespace gv::Orvane::Http {

class Parameter {
  public:
    explicit Parameter(std::string prefix) : url(std::move(prefix)) {}

    Parameter& addParamater(const std::string& key, const std::string& value);
    Parameter& addParamater(const std::string& key, int value);
    // The texts are joined with "," (the comma itself is kept as the list separator).
    Parameter& addParamater(const std::string& key, const std::vector<std::string>& values);
    const std::string& getUrl() const { return url; }

    static std::string Escape(const std::string& value);

  private:
    void Append(const std::string& key, const std::string& escapedValue);
    std::string url;
    bool isFirstParameter = true;
};

}  // namespace gv::Orvane::Http
