#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kit/data/EmojiSheetData.h"

namespace Scripts::KestGameKit::UI {

/// An emoji bubble: shows a picture of the shared emoji sheet (or one given directly) in an
/// image slot with a short pop-in, by growing from nothing or by fading in, and then, unless
/// told otherwise, fades it out and hides the slot.
class EmojiDisplay final : public engine::Behaviour {
  ENGINE_COMPONENT(EmojiDisplay)

public:
  enum class AnimationType : int32_t { Scale = 0, Fade = 1, Mixed = 2 };

  static inline const std::string CUTE = "Cute";
  static inline const std::string BAD = "Bad";
  static inline const std::string SAD = "Sad";
  static inline const std::string ANGRY = "Angry";
  static inline const std::string HAPPY = "Happy";
  static inline const std::string SICK = "Sick";
  static inline const std::string SILENT = "Silent";
  static inline const std::string GOOD = "Good";
  static inline const std::string UNHAPPY = "Unhappy";
  static inline const std::string FEAR = "Fear";

  bool playOnStart = false;
  /// After appearing, fade out and hide the slot.
  bool doneFadeout = true;
  engine::Ref<engine::Image> emojiSlot;
  AnimationType animationType = AnimationType::Scale;
  /// What PrintAllEmojiKey wrote.
  std::string generatedEmojiText;
  /// Seconds of each step (appear, fade-out).
  float scale_duration = 1.0f;

  /// The shared sheet, loaded on first use; null while "Data/EmojiSheet" cannot be loaded
  /// (it is then looked up again on the next use).
  static const std::shared_ptr<Assets::Scripts::Kest::UI::Data::EmojiSheetData>& Sheet();

  void Reflect(engine::FieldVisitor& v) override;
  void OnFirstFrame() override;

  void Init();
  /// (Re)starts the animation at once; the one under way is dropped where it stands.
  void Play();
  /// Shows the sheet's emoji named `name`. A name the sheet does not hold leaves the slot as
  /// it is, with a warning.
  void SetEmoji(std::string_view name);
  void SetEmoji(std::shared_ptr<engine::Sprite> picture);
  /// The whole texture as a picture pivoted at its bottom-left corner.
  void SetEmoji(std::shared_ptr<engine::Texture> texture);
  /// Writes a constant declaration for every key of the sheet into `generatedEmojiText`.
  void PrintAllEmojiKey();
  /// Shows the SICK emoji and plays.
  void SwitchEmoji();

  const engine::Sequence& CurrentSequence() const { return curSeq; }

private:
  void SetEmojiByName(std::string name) { SetEmoji(std::string_view(name)); }
  void AppendAppear();
  void AppendFadeOut();

  static engine::RuntimeStatic<std::shared_ptr<Assets::Scripts::Kest::UI::Data::EmojiSheetData>> dataSheet;

  engine::Ref<engine::RectTransform> rect;
  engine::Sequence curSeq;
  bool isInit = false;
};

ENGINE_ENUM(EmojiDisplay::AnimationType, Scale, Fade, Mixed)

}  // namespace Scripts::KestGameKit::UI
