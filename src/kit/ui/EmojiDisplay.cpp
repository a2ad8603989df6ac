/*
 * Animates one image slot and swaps the picture in it; the two are independent, so setting a
 * picture neither starts nor stops an animation. Play builds a new sequence out of an appear step
 * and an optional fade-out step, and the slot's start state is laid by a callback of that
 * sequence. Pictures found by name come from a sheet held in static state, which all displays
 * share.
 */
#include "kit/ui/EmojiDisplay.h"

#include "engine/app/Log.h"
#include "engine/content/Resources.h"
#include "engine/tween/ComponentTweens.h"

namespace Scripts::KestGameKit::UI {

using Assets::Scripts::Kest::UI::Data::EmojiDataRow;
using Assets::Scripts::Kest::UI::Data::EmojiSheetData;

namespace {

constexpr std::string_view kSheetPath = "Data/EmojiSheet";

// Keys are plain names: upper-casing ASCII letters alone is the same in every culture.
std::string UpperInvariant(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

engine::RuntimeStatic<std::shared_ptr<EmojiSheetData>> EmojiDisplay::dataSheet;

const std::shared_ptr<EmojiSheetData>& EmojiDisplay::Sheet() {
  if (!dataSheet.Get()) dataSheet = engine::Resources::LoadAsset<EmojiSheetData>(kSheetPath);
  return dataSheet.Get();
}

void EmojiDisplay::Reflect(engine::FieldVisitor& v) {
  v.Field("playOnStart", playOnStart);
  v.Field("doneFadeout", doneFadeout);
  v.Field("emojiSlot", emojiSlot);
  v.Field("animationType", animationType);
  v.Field("generatedEmojiText", generatedEmojiText);
  v.Field("rect", rect);
  v.Field("isInit", isInit);
  v.Field("scale_duration", scale_duration);
  v.Op("Play", this, &EmojiDisplay::Play);
  // SetEmoji is overloaded, so the operation is bound to a wrapper that has a single signature.
  v.Op("SetEmoji", this, &EmojiDisplay::SetEmojiByName);
  v.Op("PrintAllEmojiKey", this, &EmojiDisplay::PrintAllEmojiKey);
  v.Op("SwitchEmoji", this, &EmojiDisplay::SwitchEmoji);
}

void EmojiDisplay::OnFirstFrame() {
  Init();
  if (playOnStart) Play();
}

// Both the first frame and Play come through here, so either may run first. The flag is raised
// even without a slot, so a slot assigned later does not fill `rect`.
void EmojiDisplay::Init() {
  if (isInit) return;
  isInit = true;
  if (emojiSlot) rect.Reset(emojiSlot->GetComponent<engine::RectTransform>());
}

void EmojiDisplay::Play() {
  Init();
  // The old sequence must go before a new one is built, or both would drive the same slot. It is
  // dropped even when there is no slot to animate.
  curSeq.Kill();
  if (!emojiSlot) return;
  curSeq = engine::Sequence::Create();
  AppendAppear();
  if (doneFadeout) AppendFadeOut();
}

// The start state is laid by the sequence itself when it begins to play (on the tween
// library's next update), so a restart begins from nothing wherever the last one stood.
void EmojiDisplay::AppendAppear() {
  engine::Image& slot = *emojiSlot;
  engine::Transform& pose = slot.GetTransform();
  // Scale only grows, Fade only fades, and Mixed does both.
  const bool grows = animationType != AnimationType::Fade;
  const bool fades = animationType != AnimationType::Scale;
  // The callback runs later, so it holds a Ref and tests it in case the image is gone by then.
  engine::Ref<engine::Image> image(&slot);
  curSeq.OnStart([image, grows, fades] {
    if (!image) return;
    // The property that is not animated is set to its final value: Scale starts at size 0 with
    // alpha 1, Fade at size 1 with alpha 0. Without this, the alpha 0 left by an earlier fade-out
    // would keep a growing emoji invisible.
    image->GetTransform().SetLocalScale(engine::Vector3(grows ? 0.0f : 1.0f));
    image->SetColor(engine::Color{1.0f, 1.0f, 1.0f, fades ? 0.0f : 1.0f});
    image->GameObject().SetActive(true);
  });
  // Mixed grows and fades in together.
  if (grows) curSeq.Append(engine::tween::ScaleTo(pose, engine::Vector3(1.0f), scale_duration));
  // Join runs the fade beside the growth just appended. A fade on its own has no step to join and
  // is appended instead.
  if (grows && fades)
    curSeq.Join(engine::tween::FadeTo(slot, 1.0f, scale_duration));
  else if (fades)
    curSeq.Append(engine::tween::FadeTo(slot, 1.0f, scale_duration));
}

void EmojiDisplay::AppendFadeOut() {
  // Appended after the appear step with no pause between them: a duration of 1 gives 2 seconds in
  // all.
  curSeq.Append(engine::tween::FadeTo(*emojiSlot, 0.0f, scale_duration));
  engine::Ref<engine::Image> image(emojiSlot.Get());
  curSeq.OnComplete([image] {
    if (image) image->GameObject().SetActive(false);
  });
}

void EmojiDisplay::SetEmoji(std::string_view name) {
  const auto& sheet = Sheet();
  // A sheet that did not load and a name it lacks both end as a null row and give the same
  // warning.
  const EmojiDataRow* row = sheet ? sheet->Find(name) : nullptr;
  if (!row) {
    engine::Log::Warning("EmojiDisplay '" + Name() + "': no emoji '" + std::string(name) + "' in " +
                         std::string(kSheetPath));
    return;
  }
  SetEmoji(row->sprite);
}

void EmojiDisplay::SetEmoji(std::shared_ptr<engine::Sprite> picture) {
  if (emojiSlot) emojiSlot->SetSprite(std::move(picture));
}

void EmojiDisplay::SetEmoji(std::shared_ptr<engine::Texture> texture) {
  if (!texture) {
    // The typed empty pointer picks the sprite overload, which clears the slot's picture; a bare
    // null would not say which overload is meant.
    SetEmoji(std::shared_ptr<engine::Sprite>());
    return;
  }
  const engine::PixelRect whole{0.0f, 0.0f, static_cast<float>(texture->Width()),
                                static_cast<float>(texture->Height())};
  SetEmoji(engine::Sprite::Create(texture, whole, engine::Vector2(0.0f, 0.0f)));
}

// The text is cleared first, so a missing sheet leaves it empty. The key "Cute" adds a line that
// declares CUTE with the value "Cute".
void EmojiDisplay::PrintAllEmojiKey() {
  generatedEmojiText.clear();
  const auto& sheet = Sheet();
  if (!sheet) return;
  for (const EmojiDataRow& row : sheet->Table)
    generatedEmojiText += "\npublic static readonly string " + UpperInvariant(row.key) + " = \"" + row.key + "\";";
}

void EmojiDisplay::SwitchEmoji() {
  SetEmoji(std::string_view(SICK));
  Play();
}

}  // namespace Scripts::KestGameKit::UI
