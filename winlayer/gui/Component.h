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
  // Runs once before the owner destroys the object, while the object is still whole: what it
  // must let go before its members die (a window and the windows inside it) goes here.
  virtual void BeforeDestruction() {}
};

using TNotifyEvent = std::function<void(TComponent& sender)>;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TComponent& sender, TCloseAction& action)>;
