#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "kit/ui/GoldPanel.h"

/// On the victory page: the gold counter counts up from the old total to the new one, a coin
/// flying from the reward to the counter and chinking for each step of the way. It runs after
/// the page has paid (the component comes after the page's own in content) and only shows:
/// the gold itself was already saved. On the real clock, so slow motion does not drag it out.
class GoldCountUp final : public engine::Behaviour {
  ENGINE_COMPONENT(GoldCountUp)

public:
  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnUpdate() override;

  engine::Ref<Scripts::KestGameKit::UI::GoldPanel> counter;
  /// Where the coins take off and where they land.
  engine::Ref<engine::RectTransform> coinsFrom;
  engine::Ref<engine::RectTransform> coinsTo;
  float delay = 0.35f;
  float countSeconds = 1.0f;
  float flightSeconds = 0.45f;
  int coins = 8;

  // Readable by scripts: what the counter shows and how many coins have flown.
  int shown = 0;
  int coinsFlown = 0;

private:
  struct Coin {
    engine::Ref<engine::SceneObject> object;
    float age = 0.0f;
  };
  void LaunchCoin();
  void FlyCoins(float dt);

  int from_ = 0;
  int to_ = 0;
  float time_ = 0.0f;
  std::vector<Coin> flying_;
};
