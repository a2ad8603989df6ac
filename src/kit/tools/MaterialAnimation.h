#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Sequence.h"

namespace Scripts::KestGameKit::Data {
class GameConfig;
}

namespace Scripts::KestGameKit::Tools {

/// Flashes an object by animating the main colour of a material copy of its own on a
/// renderer through colour keyframes: a hurt flash, a blink on being hit, a fade before
/// hiding. At most one animation runs at a time; every play first ends the previous one.
class MaterialAnimation final : public engine::Behaviour {
  ENGINE_COMPONENT(MaterialAnimation)

public:
  /// One animation: the colour keyframes and the seconds taken to reach each.
  struct AnimationData {
    std::string name;
    std::vector<engine::Color> colors;
    std::vector<float> frames;
    /// Times the whole run plays; -1 repeats without end.
    int loop = 1;
    void Reflect(engine::FieldVisitor& v);
  };

  /// Copied onto the renderer; `AlphaMat` when none is set.
  std::shared_ptr<engine::Material> matPrefeb;
  /// The renderer on this object when none is set.
  engine::Ref<engine::Renderer> targetRdr;
  /// The material slot the copy replaces; -1 appends it as an extra material.
  int matId = -1;
  bool playOnStart = false;
  /// Play the default animation on the object's first collision / first trigger entry, as
  /// reported by the collision trigger component on the same object (listened to from the
  /// first frame on).
  bool collisionTrigger = false;
  bool triggerTrigger = false;
  /// Deactivate the object when the default animation completes.
  bool doneHide = false;
  /// The component's own animations; the first is the default. While a game manager holds
  /// a configuration, its list is used instead (shared, see `Animations`).
  std::vector<AnimationData> dataList;
  /// The copy on the renderer that the animations change.
  std::shared_ptr<engine::Material> targetMat;

  /// The shared transparent material copied when no `matPrefeb` is set; made on first use
  /// and kept for the rest of the process.
  static std::shared_ptr<engine::Material> AlphaMat();

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnFirstFrame() override;

  /// Finds the renderer, puts the material copy on it and picks the animation list.
  void InitData();
  /// Sets the main colour of the copy at once.
  void SetColor(const engine::Color& color);
  /// What a first collision or trigger entry plays: the default animation.
  void CollisionTrigger();
  /// A new sequence (not kept) that plays `data` on the copy; it starts on its own.
  engine::Sequence PlayAnimationData(const AnimationData& data);
  /// Ends the running animation (killed where it stands when `isKill`, else completed, so
  /// its completion runs) and plays the first animation of the list.
  void PlayDefaultAnimation(bool isKill);
  /// Kills the running animation where it stands and plays the first animation named `name`.
  void PlayAnimationByString(const std::string& name);
  /// Logs the shader and rendering mode of `AlphaMat`.
  void LogMaterialInfo();

  /// The animations in use: the configuration's list while one is shared, else `dataList`.
  const std::vector<AnimationData>& Animations() const;
  /// The running animation (an empty handle when none has played).
  engine::Sequence CurrentSequence() const { return curSeq; }

private:
  void AttachCopy(engine::Renderer& renderer);

  engine::Sequence curSeq;
  std::shared_ptr<Data::GameConfig> sharedConfig;
};

}  // namespace Scripts::KestGameKit::Tools
