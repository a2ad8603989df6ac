/*
 * Looks up a component's operations and fields by name without keeping a table. Each lookup runs
 * the component's Reflect with a finder that holds on to the match, then uses what was found. A
 * missing operation and arguments that do not fit both make CallOperation return false with the
 * error text set. The other accessors forward to the owning object.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

class OperationFinder final : public FieldVisitor {
public:
  explicit OperationFinder(std::string_view name) : name_(name) {}
  std::optional<Operation> found;

protected:
  void OnField(std::string_view, const FieldRef&) override {}
  bool WantsOperations() const override { return true; }
  void OnOperation(std::string_view name, const Operation& op) override {
    // The first registration of a name wins; later duplicates are ignored.
    if (!found && name == name_) found = op;
  }

private:
  std::string_view name_;
};

class FieldFinder final : public FieldVisitor {
public:
  explicit FieldFinder(std::string_view name) : name_(name) {}
  std::optional<FieldRef> found;

protected:
  void OnField(std::string_view name, const FieldRef& field) override {
    if (!found && name == name_) found = field;
  }

private:
  std::string_view name_;
};

}  // namespace

Component::~Component() = default;

// owner_ starts out null, so these four need a component that is already attached to an object.
Transform& Component::GetTransform() const { return owner_->GetTransform(); }
const std::string& Component::Name() const { return owner_->Name(); }
const std::string& Component::Tag() const { return owner_->Tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

bool Component::CallOperation(std::string_view name, std::span<const std::string> args, std::string& error) {
  OperationFinder finder(name);
  Reflect(finder);
  if (!finder.found) {
    error = "no operation '" + std::string(name) + "' on " + std::string(TypeName());
    return false;
  }
  // True means the call ran; the operation's own return value is dropped.
  return finder.found->invoke(args, error);
}

bool Component::HasOperation(std::string_view name) {
  OperationFinder finder(name);
  Reflect(finder);
  return finder.found.has_value();
}

std::optional<std::string> Component::FieldText(std::string_view name) {
  FieldFinder finder(name);
  Reflect(finder);
  if (!finder.found) return std::nullopt;
  return finder.found->ToText();
}

}  // namespace engine
