#include "kit/puzzle/CarSite.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"

namespace {

using Scripts::KestGameKit::OPhysics::CarSite;
using engine::Color;

class CarSiteTest : public testing::Test {
protected:
  CarSiteTest() {
    hidden.SetActive(false);
    hidden.AddComponent<engine::Image>();
    rt.CreateObject("Paint", &siteObject).AddComponent<engine::Image>();
    borderImage = &borderObject.AddComponent<engine::Image>();
    siteObject.AddComponent<engine::BoxCollider>();
  }
  CarSite& Site() { return siteObject.AddComponent<CarSite>(); }
  Color BorderColor() const { return borderImage->Color(); }

  engine::Runtime rt;
  engine::SceneObject& siteObject = rt.CreateObject("Site");
  // An inactive image named like the border is passed over.
  engine::SceneObject& hidden = rt.CreateObject("Border", &siteObject);
  engine::SceneObject& borderObject = rt.CreateObject("Border", &siteObject);
  engine::Image* borderImage = nullptr;
};

TEST_F(CarSiteTest, TheActiveImageNamedBorderIsFoundAndTurnsGreen) {
  CarSite& site = Site();
  EXPECT_EQ(site.GetBorder(), borderImage);
  EXPECT_EQ(BorderColor(), Color::Green());
  site.SetCarSiteBorderColor(Color::Blue());
  EXPECT_EQ(BorderColor(), Color::Blue());
}

// A second blink replaces the first; stopping it leaves the given colour for good.
TEST_F(CarSiteTest, OneBlinkRunsAtATimeAndStopsWhereTold) {
  CarSite& site = Site();
  site.ActiveBorderShining(Color::Red(), Color::White(), 0.5f, -1);
  engine::Sequence first = site.shiningSeq;
  rt.StepSeconds(0.2);
  site.ActiveBorderShining(Color::Black(), Color::Blue(), 0.5f, 2);
  EXPECT_FALSE(first.IsActive());
  rt.StepSeconds(0.55);
  // The first half of the second blink ended at black; no red from the first is left in it.
  EXPECT_NEAR(BorderColor().r, 0.0f, 0.05f);
  EXPECT_NEAR(BorderColor().b, 0.1f, 0.1f);
  rt.StepSeconds(0.4);
  EXPECT_GT(BorderColor().b, 0.8f);
  // Two loops in all: it ends on the second colour.
  rt.StepSeconds(1.2);
  EXPECT_FALSE(site.shiningSeq.IsActive());
  EXPECT_EQ(BorderColor(), Color::Blue());

  site.ActiveBorderShining(Color::Red(), Color::White(), 0.5f, -1);
  rt.StepSeconds(0.3);
  site.DisactiveBorderShining(Color::Yellow());
  EXPECT_FALSE(site.shiningSeq.IsActive());
  rt.StepSeconds(1);
  EXPECT_EQ(BorderColor(), Color::Yellow());
}

TEST_F(CarSiteTest, ADisabledSiteTakesNoMoreContacts) {
  CarSite& site = Site();
  site.DisableCarSite();
  EXPECT_FALSE(siteObject.GetComponent<engine::BoxCollider>()->Enabled());
}

}  // namespace
