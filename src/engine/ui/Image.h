#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Filled };
ENGINE_ENUM(ImageType, Simple, Filled)

enum class FillMethod { Horizontal, Vertical, Radial };
ENGINE_ENUM(FillMethod, Horizontal, Vertical, Radial)

/// A sprite drawn over the element's rectangle; when filled, only the part the fill amount
/// says (bars, timers). Takes pointer rays unless told not to.
class Image final : public Graphic {
  ENGINE_COMPONENT(Image)

public:
  void Reflect(FieldVisitor& v) override;

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  /// A sprite shown instead of the own one while set (a button's sprite swap); null for none.
  const std::shared_ptr<Sprite>& OverrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(std::shared_ptr<Sprite> sprite) { overrideSprite_ = std::move(sprite); }
  /// The sprite to draw: the override when set, else the own one.
  const std::shared_ptr<Sprite>& ActiveSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  /// In [0, 1]; values from content outside that range read clamped too.
  float FillAmount() const { return Clamp01(fillAmount_); }
  /// Clamped to [0, 1].
  void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }
  /// Which edge (or, radially, which quarter) the fill starts from: 0 is left, bottom or the
  /// bottom quarter.
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

private:
  std::shared_ptr<Sprite> sprite_;
  std::shared_ptr<Sprite> overrideSprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1.0f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine
