/*
 * Checks which object receives pointer down, up, enter and exit as the pointer moves over
 * overlapping elements. Each injected press, move or release runs one frame; the topmost graphic
 * that takes rays is hit, and the event then goes to the nearest object from there upwards that
 * wants it. Handlers share the fixture's journal, which Take empties, so calling Take first drops
 * earlier events before the next step is checked.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "UiFixture.h"

using engine::Canvas;
using engine::Image;
using engine::OpacityGroup;
using engine::Rect;
using engine::SceneObject;
using engine::UiSystem;
using uitest::PointerLog;
using uitest::UiFixture;

namespace {

using Strings = std::vector<std::string>;
using PointerRouting = UiFixture;

// A tap also logs enter and up, so routing checks keep only the downs.
Strings Downs(const Strings& journal) {
  Strings out;
  for (const auto& line : journal)
    if (line.ends_with(":down")) out.push_back(line);
  return out;
}

}  // namespace

TEST_F(PointerRouting, ACanvasBringsThePointerModuleWithIt) {
  EXPECT_NE(rt.FindModule<UiSystem>(), nullptr);
}

TEST_F(PointerRouting, DownGoesToTheTopmostElementUnderThePointer) {
  SceneObject& back = Target("Back", {0, 0, 1080, 1920});
  Target("Child", {100, 100, 200, 200}, &back);
  Target("Front", {500, 0, 580, 960});
  // A second canvas made later but sorted below the first.
  SceneObject& lowCanvas = rt.CreateObject("LowCanvas");
  lowCanvas.AddComponent<engine::RectTransform>();
  // Sort order comes before creation order, so this canvas draws first although it was made
  // second.
  lowCanvas.AddComponent<Canvas>().SetSortOrder(-1);
  Target("Under", {0, 1000, 1080, 920}, &lowCanvas);
  // Another made later with the same order as the first draws above it.
  SceneObject& topCanvas = rt.CreateObject("TopCanvas");
  topCanvas.AddComponent<engine::RectTransform>();
  topCanvas.AddComponent<Canvas>();
  Target("Over", {0, 1800, 100, 120}, &topCanvas);

  struct Case {
    float x, y;
    const char* expected;
  };
  Strings drawn;
  for (engine::Graphic* g : rt.FindModule<UiSystem>()->GraphicsInDrawOrder()) drawn.push_back(g->Name());
  // A child draws after its parent, and canvases of equal order draw in the order they were made.
  EXPECT_EQ(drawn, (Strings{"Under", "Back", "Child", "Front", "Over"}));
  // At (500, 1500) both Under and Back cover the point, and Back wins; (50, 1850) lies in Under,
  // Back and Over.
  for (const Case& c : {Case{150, 150, "Child:down"}, Case{50, 50, "Back:down"}, Case{600, 100, "Front:down"},
                        Case{500, 1500, "Back:down"}, Case{50, 1850, "Over:down"}}) {
    Tap(c.x, c.y);
    EXPECT_EQ(Downs(Take()), Strings{c.expected}) << "at " << c.x << ", " << c.y;
  }
}

TEST_F(PointerRouting, ElementsThatAreHiddenOrLetRaysThroughAreSkipped) {
  struct Case {
    const char* what;
    std::function<void(SceneObject& front)> hide;
    const char* expected;
  };
  const Case cases[] = {
      {"inactive object", [](SceneObject& f) { f.SetActive(false); }, "Back:down"},
      {"disabled image", [](SceneObject& f) { f.GetComponent<Image>()->SetEnabled(false); }, "Back:down"},
      {"not a ray target", [](SceneObject& f) { f.GetComponent<Image>()->SetRaycastTarget(false); }, "Back:down"},
      {"group letting rays through",
       [](SceneObject& f) { f.AddComponent<OpacityGroup>().SetBlocksRaycasts(false); }, "Back:down"},
      {"parent group letting rays through",
       [](SceneObject& f) { f.Parent()->AddComponent<OpacityGroup>().SetBlocksRaycasts(false); }, "Back:down"},
      {"disabled group letting rays through",
       [](SceneObject& f) {
         // A disabled group counts as absent, so its flag must not let the pointer through.
         auto& g = f.AddComponent<OpacityGroup>();
         g.SetBlocksRaycasts(false);
         g.SetEnabled(false);
       },
       "Front:down"},
      {"group faded to alpha 0 still blocks", [](SceneObject& f) { f.AddComponent<OpacityGroup>().SetAlpha(0); },
       "Front:down"},
      {"disabled canvas between", [](SceneObject& f) { f.Parent()->AddComponent<Canvas>().SetEnabled(false); },
       "Back:down"},
  };
  for (const Case& c : cases) {
    SceneObject& back = Target("Back", {0, 0, 1080, 1920});
    // An extra parent, so that cases can put a group or canvas above Front without touching Back.
    SceneObject& holder = Element("Holder", {0, 0, 1080, 1920});
    SceneObject& front = Target("Front", {0, 0, 500, 500}, &holder);
    c.hide(front);
    Tap(100, 100);
    EXPECT_EQ(Downs(Take()), Strings{c.expected}) << c.what;
    rt.DestroyNow(back);
    rt.DestroyNow(holder);
  }
}

TEST_F(PointerRouting, ALabelDoesNotTakeThePointerUnlessAsked) {
  Target("Back", {0, 0, 1080, 1920});
  SceneObject& label = Element("Label", {0, 0, 500, 500});
  label.AddComponent<engine::TextLabel>().SetText("hello");
  // The label can log from the start, so the first tap shows it is skipped as a target and not for
  // want of a handler.
  label.AddComponent<PointerLog>(&journal);
  Tap(100, 100);
  EXPECT_EQ(Downs(Take()), Strings{"Back:down"});
  label.GetComponent<engine::TextLabel>()->SetRaycastTarget(true);
  Tap(100, 100);
  EXPECT_EQ(Downs(Take()), Strings{"Label:down"});
}

TEST_F(PointerRouting, UpGoesToThePressedElementAfterThePointerMovedAway) {
  SceneObject& a = Target("A", {0, 0, 500, 500});
  Target("B", {600, 0, 400, 500});
  Press(100, 100);
  Move(700, 100);
  // B was already entered by the move, so after this only the release itself can add lines.
  Take();
  Release(800, 200);
  EXPECT_EQ(Take(), Strings{"A:up"});
  const auto& e = a.GetComponent<PointerLog>()->last;
  EXPECT_EQ(e.position, engine::Vector2(800, 200));
  EXPECT_EQ(e.pressPosition, engine::Vector2(100, 100));
  EXPECT_EQ(e.pressedObject.Get(), &a);
  // The hit is what lies under the pointer now, while the event still went to the pressed element.
  EXPECT_EQ(e.hitObject.Get(), rt.Find("Canvas/B"));
}

TEST_F(PointerRouting, AReleaseAfterThePressedElementWasDestroyedGoesNowhere) {
  SceneObject& a = Target("A", {0, 0, 500, 500});
  Press(100, 100);
  // `a` dangles from here on; Take below clears whatever has been logged so far.
  rt.DestroyNow(a);
  Take();
  Release(100, 100);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(rt.FindModule<UiSystem>()->PressedObject(), nullptr);
}

TEST_F(PointerRouting, EventsBubbleToTheNearestObjectThatWantsThem) {
  SceneObject& panel = Target("Panel", {0, 0, 1080, 1920});
  SceneObject& plain = Element("Plain", {0, 0, 500, 500}, &panel);
  SceneObject& art = Element("Art", {0, 0, 200, 200}, &plain);
  // Has a graphic but no handler: it is hit, yet the event passes up through Plain to Panel.
  art.AddComponent<Image>();
  Target("Handler", {600, 0, 400, 400}, &panel);

  Press(100, 100);
  EXPECT_EQ(Take(), (Strings{"Panel:enter", "Panel:down"})) << "the image's object and its parent take no events";
  EXPECT_EQ(panel.GetComponent<PointerLog>()->last.hitObject.Get(), &art);
  Release(100, 100);
  Take();
  Press(700, 100);
  EXPECT_EQ(Take(), (Strings{"Handler:enter", "Handler:down"})) << "a handler keeps the event from its parent";
}

TEST_F(PointerRouting, ExitComesWhenThePointerLeavesWhatItEntered) {
  SceneObject& a = Target("A", {0, 0, 500, 500});
  Target("Inner", {100, 100, 100, 100}, &a);
  Target("B", {600, 0, 400, 500});

  Move(50, 50);
  EXPECT_EQ(Take(), Strings{"A:enter"});
  Move(60, 60);
  EXPECT_TRUE(Take().empty()) << "moving inside sends nothing";
  Move(150, 150);
  EXPECT_EQ(Take(), Strings{"Inner:enter"}) << "over a child the pointer is still over its parent";
  Move(700, 100);
  // Exits run from the innermost outwards and come before the enter.
  EXPECT_EQ(Take(), (Strings{"Inner:exit", "A:exit", "B:enter"}));
  // Nothing lies at this point, so there is an exit with no enter to follow.
  Move(1050, 1900);
  EXPECT_EQ(Take(), Strings{"B:exit"});
}
