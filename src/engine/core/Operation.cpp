/*
 * Turns the text arguments of operations called by name into typed values. When parsing fails, the
 * bool, int and float versions return false and leave the output untouched.
 */
#include "engine/core/Operation.h"

#include "engine/app/Text.h"

namespace engine {

bool ParseOperationArg(const std::string& text, bool& out) {
  auto v = text::ParseBool(text);
  if (v) out = *v;
  return v.has_value();
}

bool ParseOperationArg(const std::string& text, int& out) {
  auto v = text::ParseInt(text);
  if (v) out = *v;
  return v.has_value();
}

bool ParseOperationArg(const std::string& text, float& out) {
  auto v = text::ParseFloat(text);
  if (v) out = *v;
  return v.has_value();
}

// Text is taken as it is, so this one cannot fail to parse.
bool ParseOperationArg(const std::string& text, std::string& out) {
  out = text;
  return true;
}

}  // namespace engine
