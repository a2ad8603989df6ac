#include "kit/tools/MaterialAnimation.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/tween/ComponentTweens.h"
#include "kit/data/GameConfig.h"
#include "kit/logging/MyLogger.h"
#include "kit/manager/GameManagerApi.h"
#include "kit/tools/CollisionTrigger.h"

namespace Scripts::KestGameKit::Tools {
namespace {

using LoggerSTD::MyLogger;

constexpr const char* kAlphaShader = "Toon";
// The toon shader's switches under which it blends by alpha and leaves depth alone.
constexpr float kTransparentMode = 2.0f;
constexpr float kNoDepthWrite = 0.0f;

// A blink of half a second, white to clear, ten times: what a hurt object shows when no
// configuration supplies its own animations.
MaterialAnimation::AnimationData DefaultBlink() {
  return {.name = "",
          .colors = {engine::Color::White(), engine::Color::Clear()},
          .frames = {0.25f, 0.25f},
          .loop = 10};
}

const std::vector<MaterialAnimation::AnimationData> kNoAnimations;

}  // namespace

void MaterialAnimation::AnimationData::Reflect(engine::FieldVisitor& v) {
  v.Field("name", name);
  v.Field("colors", colors);
  v.Field("frames", frames);
  v.Field("loop", loop);
}

std::shared_ptr<engine::Material> MaterialAnimation::AlphaMat() {
  static std::shared_ptr<engine::Material> baseAlphaMat;
  if (!baseAlphaMat) {
    baseAlphaMat = engine::Material::Create(kAlphaShader);
    baseAlphaMat->SetName("Alpha");
    baseAlphaMat->SetFloat("_RenderingMode", kTransparentMode);
    baseAlphaMat->SetFloat("_ZWrite", kNoDepthWrite);
    // The copy is laid over the object's own materials, so it starts invisible and only the
    // animations make it show.
    baseAlphaMat->SetColor(engine::Color::Clear());
  }
  return baseAlphaMat;
}

void MaterialAnimation::Reflect(engine::FieldVisitor& v) {
  v.Field("matPrefeb", matPrefeb);
  v.Field("targetRdr", targetRdr);
  v.Field("matId", matId);
  v.Field("playOnStart", playOnStart);
  v.Field("collisionTrigger", collisionTrigger);
  v.Field("triggerTrigger", triggerTrigger);
  v.Field("doneHide", doneHide);
  v.Field("dataList", dataList);
  v.Field("targetMat", targetMat);
  v.Op("CollisionTrigger", this, &MaterialAnimation::CollisionTrigger);
  v.Op("PlayDefaultAnimation", this, &MaterialAnimation::PlayDefaultAnimation);
  v.Op("PlayAnimationByString", this, &MaterialAnimation::PlayAnimationByString);
  v.Op("LogMaterialInfo", this, &MaterialAnimation::LogMaterialInfo);
}

void MaterialAnimation::OnCreate() { InitData(); }

void MaterialAnimation::OnFirstFrame() {
  if (playOnStart) PlayDefaultAnimation(false);
  // Without a collision trigger on the object there is no first contact to flash on.
  auto* trigger = (collisionTrigger || triggerTrigger) ? GetComponent<::CollisionTrigger>() : nullptr;
  if (!trigger) return;
  if (collisionTrigger) trigger->OnFirstCollisionEnter.AddListener(this, &MaterialAnimation::CollisionTrigger);
  if (triggerTrigger) trigger->OnFirstTriggerEnter.AddListener(this, &MaterialAnimation::CollisionTrigger);
}

void MaterialAnimation::InitData() {
  if (!targetRdr) targetRdr = GetComponent<engine::Renderer>();
  if (!matPrefeb) matPrefeb = AlphaMat();
  targetMat = matPrefeb->Clone();
  if (targetRdr) AttachCopy(*targetRdr);

  auto* game = Manager::GameManagerApi::Current();
  if (auto config = game ? game->Config() : nullptr) {
    sharedConfig = std::move(config);
  } else {
    // A manager without a configuration leaves nothing to share, so this component blinks
    // on its own list like one made with no manager at all.
    dataList.push_back(DefaultBlink());
  }
}

// Every slot becomes the renderer's own copy, as asking a renderer for its materials does;
// the animated copy goes into slot `matId` or after the others.
void MaterialAnimation::AttachCopy(engine::Renderer& renderer) {
  auto materials = renderer.GetMaterials();
  if (matId == -1) {
    materials.push_back(targetMat);
  } else if (matId >= 0 && static_cast<size_t>(matId) < materials.size()) {
    materials[static_cast<size_t>(matId)] = targetMat;
  } else {
    // A slot the renderer does not have: its materials stay as they are, and the
    // animations change a copy nobody draws.
    return;
  }
  renderer.SetMaterials(std::move(materials));
}

const std::vector<MaterialAnimation::AnimationData>& MaterialAnimation::Animations() const {
  return sharedConfig ? sharedConfig->dataList : dataList;
}

void MaterialAnimation::SetColor(const engine::Color& color) {
  if (targetMat) targetMat->SetColor(color);
}

void MaterialAnimation::CollisionTrigger() { PlayDefaultAnimation(false); }

engine::Sequence MaterialAnimation::PlayAnimationData(const AnimationData& data) {
  engine::Sequence sequence = engine::tween::NewSequence();
  sequence.SetTarget(*this);
  // A component whose object has never been active has made no copy yet: its run colours
  // nothing and ends at once.
  const size_t steps = targetMat ? std::min(data.colors.size(), data.frames.size()) : 0;
  for (size_t i = 0; i < steps; ++i)
    sequence.Append(engine::tween::ColorTo(*this, targetMat, data.colors[i], data.frames[i]));
  sequence.SetLoops(data.loop, engine::LoopType::Restart);
  return sequence;
}

void MaterialAnimation::PlayDefaultAnimation(bool isKill) {
  curSeq.Kill(!isKill);
  const auto& animations = Animations();
  // An empty list has no default to play; the running animation has still been ended.
  if (animations.empty()) return;
  curSeq = PlayAnimationData(animations.front());
  if (doneHide) curSeq.OnComplete([this] { GameObject().SetActive(false); });
}

void MaterialAnimation::PlayAnimationByString(const std::string& name) {
  const auto& animations = Animations();
  auto found = std::find_if(animations.begin(), animations.end(), [&](const auto& a) { return a.name == name; });
  // An unknown name plays nothing and leaves the running animation alone.
  if (found == animations.end()) return;
  curSeq.Kill(false);
  curSeq = PlayAnimationData(*found);
}

void MaterialAnimation::LogMaterialInfo() {
  auto alpha = AlphaMat();
  MyLogger::Log("shader name =>" + alpha->ShaderName());
  MyLogger::Log(fmt::format("mat renderingMode => {0}", alpha->GetFloat("_RenderingMode")));
}

}  // namespace Scripts::KestGameKit::Tools
