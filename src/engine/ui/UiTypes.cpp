/*
 * Hands the UI component types to the type registry in one call. `Graphic` is not among them: it
 * is the base of types such as `RawImage` and `TextLabel`, which are registered themselves.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
  registry.RegisterComponent<Canvas>();
  registry.RegisterComponent<RectTransform>();
  registry.RegisterComponent<OpacityGroup>();
  registry.RegisterComponent<Image>();
  registry.RegisterComponent<RawImage>();
  registry.RegisterComponent<TextLabel>();
  registry.RegisterComponent<Button>();
  registry.RegisterComponent<HorizontalLayout>();
}

}  // namespace engine
