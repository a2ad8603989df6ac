#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "kit/manager/GameManagerApi.h"
#include "kit/manager/PanelManager.h"

namespace Scripts::KestGameKit::UI::Panel {

/// The base of every panel component; `T` is the concrete panel itself. Each panel type is
/// a singleton: the first panel of the type to be created becomes `Instance` and runs
/// `InitData`; once any panel of the type has been destroyed, `Instance` answers null for
/// the rest of the run. Panels get named stopwatches that advance with scaled time, the
/// `OnShow`/`OnClose` hooks on enabling and disabling, and a return-button handler that
/// pops the panel stack.
template <class T>
class BasePanel : public engine::Behaviour {
public:
  using PanelEventHandler = std::function<void()>;

  /// Consecutive counting frames without any timer after which counting switches itself off.
  static constexpr int count_before_sleep = 10;

  std::vector<std::string> _panelTimerName;
  std::vector<float> _panelTimer;
  /// Raised by the return button after the pop.
  engine::Event<> OnPanelClosed;
  engine::Event<> OnPanelOpend;
  engine::Event<> OnPanelUnload;

  static T* Instance() { return _applicationIsQuit.Get() ? nullptr : _instance.Get().Get(); }

  void Reflect(engine::FieldVisitor& v) override {
    v.Field("_panelTimerName", _panelTimerName);
    v.Field("_panelTimer", _panelTimer);
    v.Field("isCounting", isCounting);
    v.Field("empty_visit_count", empty_visit_count);
    v.Op("OnReturnButtonClicked", this, &BasePanel::OnReturnButtonClicked);
  }

  /// One-time set-up, run when the panel becomes its type's instance.
  virtual void InitData() {}
  virtual void OnShow() {}
  virtual void OnClose() {}

  void OnReturnButtonClicked() {
    if (auto* game = Manager::GameManagerApi::Current()) game->PanelMgr()->PopoutPanel();
    if (OnPanelClosed.HasListeners()) OnPanelClosed.Raise();
  }

  void OnCreate() override {
    if (_instance.Get()) return;
    _instance = engine::Ref<T>(static_cast<T*>(this));
    InitData();
  }
  void OnEnable() override { OnShow(); }
  void OnDisable() override { OnClose(); }
  void OnUpdate() override { OnPanelTimerTick(); }
  void OnDestroy() override { _applicationIsQuit = true; }

protected:
  BasePanel() = default;

  /// Starts the named timer at 0, or restarts it, and switches counting on.
  void RegisterTimer(std::string_view timerName) {
    int index = TimerIndex(timerName);
    if (index < 0) {
      _panelTimerName.emplace_back(timerName);
      _panelTimer.push_back(0.0f);
    } else {
      _panelTimer[static_cast<size_t>(index)] = 0.0f;
    }
    isCounting = true;
    empty_visit_count = 0;
  }
  void RemoveTimer(std::string_view timerName) {
    if (int index = TimerIndex(timerName); index >= 0) {
      _panelTimerName.erase(_panelTimerName.begin() + index);
      _panelTimer.erase(_panelTimer.begin() + index);
    }
    if (_panelTimer.empty()) isCounting = false;
  }
  /// Seconds on the named timer; -1 when there is no timer of that name.
  float GetTimer(std::string_view timerName) const {
    int index = TimerIndex(timerName);
    return index < 0 ? -1.0f : _panelTimer[static_cast<size_t>(index)];
  }
  /// Advances every timer by the frame's scaled time. Overrides call this first.
  virtual void OnPanelTimerTick() {
    if (!isCounting) return;
    if (!_panelTimer.empty()) {
      for (float& seconds : _panelTimer) seconds += engine::Time::DeltaTime();
      return;
    }
    if (++empty_visit_count >= count_before_sleep) isCounting = false;
  }

  bool isCounting = false;
  int empty_visit_count = 0;

private:
  int TimerIndex(std::string_view timerName) const {
    for (size_t i = 0; i < _panelTimerName.size(); ++i)
      if (_panelTimerName[i] == timerName) return static_cast<int>(i);
    return -1;
  }

  static inline engine::RuntimeStatic<bool> _applicationIsQuit;
  static inline engine::RuntimeStatic<engine::Ref<T>> _instance;
};

}  // namespace Scripts::KestGameKit::UI::Panel
