#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
// Ids count up for the whole process so that an id seen once never names another object.
std::atomic<int> nextInstanceId{1};
}  // namespace

Object::Object() : instanceId_(nextInstanceId.fetch_add(1)), life_(std::make_shared<char>(0)) {}

Object::~Object() = default;

}  // namespace engine
