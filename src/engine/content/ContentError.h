#pragma once
#include <stdexcept>

namespace engine {

/// A content file that does not parse, names an unknown type or field, holds a value out of
/// its field's range, or holds a reference that does not resolve. The message names the file,
/// the JSON path and the problem.
class ContentError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
