/*
 * Raises the scene's battle result and checks which emoji each bubble shows, where it sits on the
 * canvas and when it hides again. The sprite changes as soon as the event is raised, while
 * position and hiding are checked after the runtime steps. Bubbles are built under the same level
 * root as the scene and the fighter.
 */
#include "kit/ui/ResultEmojiBubble.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kit/scene/OriginScene.h"

namespace {

using Scripts::KestGameKit::Scene::OriginScene;
using Scripts::KestGameKit::UI::EmojiDisplay;
using Scripts::KestGameKit::UI::ResultEmojiBubble;

// A level root with its scene, a fighter standing 10 units in front of the main camera, and
// an overlay canvas holding the player's and the enemy's bubbles.
class ResultEmojiBubbleTest : public testing::Test {
protected:
  // The camera stays at its default position, so the fighter at x 0, y 0 lies on its axis and
  // projects to the screen centre.
  ResultEmojiBubbleTest() {
    engine::SceneObject& eye = rt.CreateObject("Main Camera");
    eye.SetTag(engine::Camera::kMainCameraTag);
    eye.AddComponent<engine::Camera>();
    fighter.GetTransform().SetPosition({0, 0, 10});
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
  }

  // The slot starts inactive, so a test can tell a shown emoji from one that was never triggered.
  // The zero offset leaves the fighter's projected point as the whole position.
  ResultEmojiBubble& Bubble(const char* name, bool isPlayer) {
    engine::SceneObject& root = rt.CreateObject(name, &canvas);
    root.AddComponent<engine::RectTransform>();
    engine::SceneObject& slot = rt.CreateObject("Emoji", &root);
    slot.SetActive(false);
    slot.AddComponent<engine::RectTransform>();
    auto& display = root.AddComponent<EmojiDisplay>();
    display.emojiSlot.Reset(&slot.AddComponent<engine::Image>());
    auto& bubble = root.AddComponent<ResultEmojiBubble>();
    bubble.isPlayer = isPlayer;
    bubble.target.Reset(&fighter.GetTransform());
    bubble.offset = {0, 0, 0};
    return bubble;
  }

  // Sprites are compared by address, so a match means the very sprite held by the sheet.
  static const engine::Sprite* Shown(const ResultEmojiBubble& bubble) {
    return bubble.emoji->emojiSlot->GetSprite().get();
  }
  // The result of Find is dereferenced directly, so the key must exist in the sheet.
  static const engine::Sprite* SheetSprite(const std::string& key) {
    return EmojiDisplay::Sheet()->Find(key)->sprite.get();
  }

  engine::Runtime rt;
  engine::SceneObject& level = rt.CreateObject("Level");
  OriginScene& scene = level.AddComponent<OriginScene>();
  engine::SceneObject& fighter = rt.CreateObject("Fighter", &level);
  engine::SceneObject& canvas = rt.CreateObject("Bubbles", &level);
};

TEST_F(ResultEmojiBubbleTest, TheSettledBattleShowsEachSideItsEmojiOverItsFighter) {
  ResultEmojiBubble& player = Bubble("PlayerBubble", true);
  ResultEmojiBubble& enemy = Bubble("EnemyBubble", false);
  enemy.winEmoji = EmojiDisplay::GOOD;
  // False means the player lost. The player bubble then shows its losing emoji, left at the
  // default, and the enemy bubble its winning one, set to GOOD above.
  scene.OnBattleSettled.Raise(false);
  EXPECT_EQ(Shown(player), SheetSprite(EmojiDisplay::SICK));
  EXPECT_EQ(Shown(enemy), SheetSprite(EmojiDisplay::GOOD));
  rt.Step();
  EXPECT_TRUE(player.emoji->emojiSlot->GameObject().ActiveSelf());
  const auto* rect = player.GetComponent<engine::RectTransform>();
  EXPECT_NEAR(rect->AnchoredPosition().x, 540.0f, 0.5f) << "over the fighter, at the screen centre";
  EXPECT_NEAR(rect->AnchoredPosition().y, 960.0f, 0.5f);

  // One unit sideways at depth 10 must move the bubble more than 60 units from the centre at 540.
  fighter.GetTransform().SetPosition({1, 0, 10});
  rt.Step();
  EXPECT_GT(rect->AnchoredPosition().x, 600.0f) << "the bubble follows while it shows";
  // The display has run out by now, and the slot is switched off again.
  rt.StepSeconds(2.2);
  EXPECT_FALSE(player.emoji->emojiSlot->GameObject().ActiveSelf());
  // Taken after hiding, so the fighter's next move would show up as a difference if the bubble
  // still followed.
  const engine::Vector2 left = rect->AnchoredPosition();
  fighter.GetTransform().SetPosition({-1, 0, 10});
  rt.Step();
  EXPECT_EQ(rect->AnchoredPosition(), left) << "a hidden bubble stays put";
}

TEST_F(ResultEmojiBubbleTest, AWinShowsTheWinningEmojiAndNothingShowsBeforeTheResult) {
  ResultEmojiBubble& player = Bubble("PlayerBubble", true);
  // These frames give the bubble time to show something by itself before any result is raised.
  rt.StepFrames(3);
  EXPECT_FALSE(player.emoji->emojiSlot->GameObject().ActiveSelf());
  scene.OnBattleSettled.Raise(true);
  EXPECT_EQ(Shown(player), SheetSprite(EmojiDisplay::HAPPY));
}

}  // namespace
