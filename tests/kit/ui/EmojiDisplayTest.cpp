/*
 * Checks EmojiDisplay, which puts a sprite into a slot, animates it in and, unless told not to,
 * fades it out and hides the slot. One group of tests steps time and samples the slot's scale and
 * the image's alpha along the way. The other sets the sprite from a texture or by a key looked up
 * in Data/EmojiSheet. OwnSheetTest brings content of its own, so a test can write the sheet itself
 * or begin without one.
 */
#include "kit/ui/EmojiDisplay.h"

#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "kit/ui/OwnContent.h"

namespace {

using Scripts::KestGameKit::UI::EmojiDisplay;
using Type = EmojiDisplay::AnimationType;

class EmojiDisplayTest : public testing::Test {
protected:
  EmojiDisplayTest() {
    slot.AddComponent<engine::RectTransform>();
    display.emojiSlot.Reset(&image);
  }

  float Scale() const { return slot.GetTransform().LocalScale().x; }

  engine::Runtime rt;
  engine::SceneObject& bubble = rt.CreateObject("Bubble");
  engine::SceneObject& slot = rt.CreateObject("Emoji", &bubble);
  engine::Image& image = slot.AddComponent<engine::Image>();
  EmojiDisplay& display = bubble.AddComponent<EmojiDisplay>();
};

TEST_F(EmojiDisplayTest, APopInGrowsOrFadesInAndEndsAtExactlyItsFinalLook) {
  struct Case {
    Type type;
    float startScale, startAlpha;
  };
  // Scale grows from 0 at full alpha, Fade appears from alpha 0 at full size, and Mixed starts
  // both at 0.
  for (const Case& c : {Case{Type::Scale, 0.0f, 1.0f}, Case{Type::Fade, 1.0f, 0.0f}, Case{Type::Mixed, 0.0f, 0.0f}}) {
    slot.SetActive(false);
    // Half size is neither a start nor an end value, so a scale left over from before would be
    // noticed.
    slot.GetTransform().SetLocalScale(engine::Vector3(0.5f));
    display.animationType = c.type;
    display.doneFadeout = false;
    display.Play();
    EXPECT_FALSE(slot.ActiveSelf()) << "the start state is laid when the animation begins to play";
    rt.Step();
    EXPECT_TRUE(slot.ActiveSelf());
    // The margin allows for the little the animation has already moved in its first frame.
    EXPECT_NEAR(Scale(), c.startScale, 0.05f) << static_cast<int>(c.type);
    EXPECT_NEAR(image.Alpha(), c.startAlpha, 0.05f) << static_cast<int>(c.type);
    rt.StepSeconds(1.2);
    // Compared exactly: the pop-in must finish on 1 itself, not merely close to it.
    EXPECT_EQ(Scale(), 1.0f) << static_cast<int>(c.type);
    EXPECT_EQ(image.Alpha(), 1.0f) << static_cast<int>(c.type);
    EXPECT_TRUE(slot.ActiveSelf()) << "without the fade-out the emoji stays";
  }
}

TEST_F(EmojiDisplayTest, TheFadeOutFollowsTheAppearanceAndHidesTheSlot) {
  display.Play();
  // At 1.5 s the growth is over and the fade-out is under way, so alpha lies strictly between 0
  // and 1. By 2.1 s the fade is done.
  rt.StepSeconds(1.5);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_GT(image.Alpha(), 0.0f);
  EXPECT_LT(image.Alpha(), 1.0f);
  rt.StepSeconds(0.6);
  EXPECT_EQ(image.Alpha(), 0.0f);
  EXPECT_FALSE(slot.ActiveSelf());
}

TEST_F(EmojiDisplayTest, PlayingAgainRestartsThePopInFromNothing) {
  display.Play();
  rt.StepSeconds(0.6);
  // The emoji must be well grown first; otherwise the small scale after the second Play would not
  // prove a restart.
  ASSERT_GT(Scale(), 0.5f);
  display.Play();
  rt.Step();
  EXPECT_LT(Scale(), 0.1f);
  // Longer than a full run of appearing and fading, so an animation that was still showing the
  // slot would be caught.
  rt.StepSeconds(2.5);
  EXPECT_FALSE(slot.ActiveSelf()) << "only the new animation runs, to its end";
}

TEST_F(EmojiDisplayTest, PlayOnStartPlaysOnTheFirstFrame) {
  // Set before any frame has run, because the component looks at it on its first one.
  display.playOnStart = true;
  display.doneFadeout = false;
  rt.StepSeconds(1.2);
  EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(EmojiDisplayTest, ATextureIsShownWholePivotedAtItsCorner) {
  auto texture = std::make_shared<engine::Texture>("Photo", 40, 30);
  display.SetEmoji(texture);
  ASSERT_TRUE(image.GetSprite());
  EXPECT_EQ(image.GetSprite()->Rect(), (engine::PixelRect{0, 0, 40, 30}));
  EXPECT_EQ(image.GetSprite()->Pivot(), engine::Vector2(0.0f));
  EXPECT_EQ(image.GetSprite()->GetTexture(), texture);
}

TEST_F(EmojiDisplayTest, TheShippedSheetHoldsEveryWellKnownKeyExactly) {
  for (const std::string* key : {&EmojiDisplay::CUTE, &EmojiDisplay::BAD, &EmojiDisplay::SAD, &EmojiDisplay::ANGRY,
                                 &EmojiDisplay::HAPPY, &EmojiDisplay::SICK, &EmojiDisplay::SILENT, &EmojiDisplay::GOOD,
                                 &EmojiDisplay::UNHAPPY, &EmojiDisplay::FEAR}) {
    // The row must exist under exactly this key and carry a sprite, so a key renamed on one side
    // only fails here.
    const auto* row = EmojiDisplay::Sheet()->Find(*key);
    ASSERT_TRUE(row) << *key;
    ASSERT_TRUE(row->sprite) << *key;
    EXPECT_EQ(row->sprite->Rect().width, 128.0f);
  }
  display.SwitchEmoji();
  // Called without an argument, SwitchEmoji shows the sprite of the Sick row.
  EXPECT_EQ(image.GetSprite(), EmojiDisplay::Sheet()->Find("Sick")->sprite);
}

TEST_F(EmojiDisplayTest, AKeyOfAnotherCaseIsNotInTheSheetAndLeavesTheSlotAlone) {
  display.SetEmoji(std::string_view("Cute"));
  const auto cute = image.GetSprite();
  ASSERT_TRUE(cute);
  // The failed lookup is logged and the sprite set before it stays.
  display.SetEmoji(std::string_view("happy"));
  EXPECT_EQ(image.GetSprite(), cute);
  EXPECT_TRUE(engine::Log::Contains("no emoji 'happy' in Data/EmojiSheet"));
}

class OwnSheetTest : public EmojiDisplayTest {
protected:
  kittest::OwnContent content;
};

TEST_F(OwnSheetTest, KeysArePrintedAsConstantDeclarationsInSheetOrder) {
  content.Write("Data/EmojiSheet", R"({ "type": "EmojiSheetData", "Table": [
    { "key": "Cute", "sprite": "White" }, { "key": "Sad", "sprite": "White" } ] })");
  display.PrintAllEmojiKey();
  // Each declaration starts with a line break, the first one too, and the constant is named by the
  // key in capitals.
  EXPECT_EQ(display.generatedEmojiText,
            "\npublic static readonly string CUTE = \"Cute\";\npublic static readonly string SAD = \"Sad\";");
}

TEST_F(OwnSheetTest, AMissingSheetIsLookedUpAgainOnTheNextUse) {
  // A failed lookup is not remembered: this call gives null, and once the sheet is written the
  // next call finds its single row.
  EXPECT_EQ(EmojiDisplay::Sheet(), nullptr);
  display.SetEmoji(std::string_view("Cute"));
  EXPECT_EQ(image.GetSprite(), nullptr);
  content.Write("Data/EmojiSheet", R"({ "type": "EmojiSheetData", "Table": [ { "key": "Cute", "sprite": "White" } ] })");
  ASSERT_NE(EmojiDisplay::Sheet(), nullptr);
  EXPECT_EQ(EmojiDisplay::Sheet()->Table.size(), 1u);
}

}  // namespace
