// The root of everything a form or the application owns, and the event types the controls
// raise. An event is a plain callable bound when the form is built; it takes the sender.
#pragma once

#include <functional>

class TComponent {
public:
  TComponent() = default;
  virtual ~TComponent() = default;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  // Runs once the application object has stored its reference to the new object (the
  // creation event of a form).
  virtual void AfterConstruction() {}
};

using TNotifyEvent = std::function<void(TComponent& sender)>;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TComponent& sender, TCloseAction& action)>;
