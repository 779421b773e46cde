// The window side of TDBGrid: turns messages into GridModel actions, then brings the editor,
// the scroll bars and the picture up to date (Sync). Painting goes through a back buffer so
// that scrolling a large table does not flicker.
#include "winlayer/grid/DBGrid.h"

#include "winlayer/grid/BackBuffer.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Window class registered by RegisterClassOnce and created by Create; WindowProc serves every
// window of it.
constexpr char kClassName[] = "VtDBGrid";
// At most one of these is waiting at a time: PostRefresh sets refreshPosted_ when it posts, and
// DataChanged clears it when the message arrives.
constexpr UINT kRefreshMessage = WM_APP + 0x47;  // the source changed: re-read it
// The same id is passed to SetWindowSubclass in OnCreate and to RemoveWindowSubclass in
// EditorProc; both calls must agree on it to act on the same subclass.
constexpr UINT_PTR kEditorSubclassId = 1;
// The range stays fixed whatever the row count, so it fits the 16-bit thumb position that
// WM_VSCROLL carries. With 25 page rows of 1000, the page is 250 steps.
constexpr int kScrollRange = 10000;  // the vertical scroll bar counts in these steps
// Also used for the row height (twice, above and below the text), for the default column width
// and, one pixel less, for the editor's margins.
constexpr int kCellMargin = 2;       // text inset within a cell
constexpr COLORREF kLineColour = RGB(192, 192, 192);

// The high bit of GetKeyState is set while the key is down, as of the message being handled.
bool KeyDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

// ExtTextOutA with ETO_OPAQUE and no characters fills the rectangle with the background colour. It
// leaves that colour set on the DC, so later text drawing must set its own.
void FillSolid(HDC dc, const RECT& rect, COLORREF colour) {
  SetBkColor(dc, colour);
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// Draws with whatever background and text colours the caller set, filling the whole cell
// (ETO_OPAQUE) and clipping to it. A text of 500 characters in an 80-pixel cell passes only its
// first 80 characters to ExtTextOutA.
void DrawCellText(HDC dc, const RECT& cell, const std::string& text) {
  // A text longer than the cell is cut at its edge. Every character advances at least one
  // pixel, so no more characters than the cell is wide can show: a long text costs no more.
  const size_t shown = std::min<size_t>(text.size(), static_cast<size_t>(std::max<LONG>(
                                                         0, cell.right - cell.left)));
  RECT clip = cell;
  ExtTextOutA(dc, cell.left + kCellMargin, cell.top + kCellMargin, ETO_CLIPPED | ETO_OPAQUE, &clip,
              text.data(), static_cast<UINT>(shown), nullptr);
}

// The buffer has one extra byte for the terminator. The string is then cut to the count
// GetWindowTextA reports, so an empty control yields an empty string.
std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), length + 1)));
  return text;
}

// CellBox holds origin and size; a RECT holds edges with the right and bottom exclusive, so a box
// at 10 of width 50 ends at 60.
RECT ToRect(const CellBox& box) {
  return {box.left, box.top, box.left + box.width, box.top + box.height};
}

}  // namespace

TDBGrid::TDBGrid() = default;

// Callbacks are detached first so the source cannot call into a destroyed grid. The user data is
// cleared before DestroyWindow, so WindowProc finds no grid and sends every message during
// destruction to DefWindowProcA.
TDBGrid::~TDBGrid() {
  if (model_.Source()) {
    model_.Source()->OnDataChanged = nullptr;
    model_.Source()->OnCursorMoved = nullptr;
    model_.Source()->OnPostPending = nullptr;
  }
  if (window_) {
    HWND window = window_;
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
  }
}

// The lambda runs only once, on the first call. Its result is not checked: if registration fails,
// CreateWindowExA fails and window_ stays null. CS_DBLCLKS makes a second quick click arrive as a
// double-click message, which Dispatch treats as a press.
void TDBGrid::RegisterClassOnce() {
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &TDBGrid::WindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
}

// `this` travels as the creation parameter; WindowProc stores it at WM_NCCREATE and runs OnCreate
// at WM_CREATE, both before CreateWindowExA returns. Its return value is not kept because window_
// is already set by then. If creation failed, Sync returns at once.
void TDBGrid::Create(HWND parent, int id, const RECT& rect) {
  RegisterClassOnce();
  CreateWindowExA(WS_EX_CLIENTEDGE, kClassName, "",
                  WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | WS_CLIPCHILDREN,
                  rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                  this);
  Sync();
}

// Runs inside WM_CREATE, so window_ is set already. The editor starts hidden (no WS_VISIBLE); only
// PlaceEditor shows it.
void TDBGrid::OnCreate() {
  editor_ = CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 10, 10, window_,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
  // A cell's text is edited whole, however long: the largest limit the control has, not the
  // default of some 30,000 characters.
  SendMessageA(editor_, EM_SETLIMITTEXT, 0, 0);
  // The grid pointer rides as the subclass data, which is how EditorProc finds the grid.
  SetWindowSubclass(editor_, &TDBGrid::EditorProc, kEditorSubclassId,
                    reinterpret_cast<DWORD_PTR>(this));
  // Sets row, title and indicator sizes from the font; the editor exists by now, so it receives
  // the font as well.
  ApplyFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

// --- wiring -------------------------------------------------------------------------------

LRESULT CALLBACK TDBGrid::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE is the first message that carries the creation parameters. Messages before it find
  // no user data and go to DefWindowProcA below.
  if (message == WM_NCCREATE) {
    auto* grid = static_cast<TDBGrid*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    grid->window_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(grid));
  }
  auto* grid = reinterpret_cast<TDBGrid*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (grid == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  // The last message the window receives. The grid is detached and its handles are nulled, so
  // later Sync, PostRefresh or OnSize calls on the grid do nothing.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    grid->window_ = grid->editor_ = nullptr;
    return DefWindowProcA(window, message, wParam, lParam);
  }
  // An exception must not leave a window procedure, because the system code calling it does not
  // expect one. It is shown instead, and the message counts as handled.
  try {
    return grid->Dispatch(message, wParam, lParam);
  } catch (const std::exception& error) {
    grid->ShowError(error);
    return 0;
  }
}

// After an exception the message returns 0 and never reaches the edit control's own procedure.
LRESULT CALLBACK TDBGrid::EditorProc(HWND editor, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR data) {
  auto* grid = reinterpret_cast<TDBGrid*>(data);
  bool handled = false;
  LRESULT result = 0;
  try {
    result = grid->EditorMessage(message, wParam, lParam, handled);
  } catch (const std::exception& error) {
    grid->ShowError(error);
    return 0;
  }
  // The subclass is removed on the editor's last message, after EditorMessage has seen it;
  // DefSubclassProc still passes the message on.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(editor, &TDBGrid::EditorProc, kEditorSubclassId);
  return handled ? result : DefSubclassProc(editor, message, wParam, lParam);
}

// Runs a model action, then Sync whether it threw or not, so the window always shows the model's
// state, even after a failure part way. The error is shown only after Sync. The result tells
// callers such as LeaveRow whether the action completed.
template <typename Action>
bool TDBGrid::Guarded(Action action) {
  try {
    action();
  } catch (const std::exception& error) {
    Sync();
    ShowError(error);
    return false;
  }
  Sync();
  return true;
}

// An OnError hook replaces the message box entirely. Otherwise the box is owned by the top-level
// window, so it blocks the whole window and not only the grid.
void TDBGrid::ShowError(const std::exception& error) {
  if (OnError) {
    OnError(error);
    return;
  }
  MessageBoxA(GetAncestor(window_, GA_ROOT), error.what(), "Error", MB_OK | MB_ICONSTOP);
}

LRESULT TDBGrid::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: OnCreate(); return 0;
    case WM_PAINT: OnPaint(); return 0;
    // Paints straight into the DC it is given, with no back buffer, over the full client area.
    case WM_PRINTCLIENT: {
      const RECT client = ClientRect();
      Paint(reinterpret_cast<HDC>(wParam), client);
      return 0;
    }
    // Nonzero tells the system the background is erased; Paint fills every pixel itself, and
    // skipping the erase avoids a blank frame before each paint.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: OnSize(); return 0;
    // LOWORD(lParam) is the message's redraw flag.
    case WM_SETFONT:
      ApplyFont(reinterpret_cast<HFONT>(wParam));
      if (LOWORD(lParam)) InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    // Inside a dialog, these codes keep arrows, Tab, Enter and characters from being used for
    // dialog navigation, so they reach OnKey.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      // Only a visible editor may take the focus; a hidden one would leave the user typing into
      // nothing.
      if (IsWindowVisible(editor_)) SetFocus(editor_);
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
      // wParam names the window gaining the focus. A move to the grid's own editor is not a loss
      // of focus.
      if (reinterpret_cast<HWND>(wParam) != editor_) LoseFocus();
      return 0;
    case WM_LBUTTONDOWN:
    // Double-clicks are treated as presses, so quick clicks still select.
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      OnMouseDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam),
                  message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK,
                  (wParam & MK_CONTROL) != 0);
      return 0;
    case WM_MOUSEMOVE: OnMouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      OnMouseUp(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), message == WM_RBUTTONUP);
      return 0;
    case WM_CAPTURECHANGED:
      // Capture lost mid-drag ends the resize; the column keeps the width of the last mouse move.
      resizingColumn_ = -1;
      return 0;
    case WM_SETCURSOR:
      // Only for the grid's own client area. Returning TRUE stops DefWindowProcA from resetting
      // the cursor to the class arrow. Other hit areas fall through to the default.
      if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == window_) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(window_, &p);
        const bool grip = resizingColumn_ >= 0 || (model_.options.columnResize &&
                                                   model_.layout.HitTest(p.x, p.y).area ==
                                                       HitArea::TitleSeparator);
        SetCursor(LoadCursor(nullptr, grip ? IDC_SIZEWE : IDC_ARROW));
        return TRUE;
      }
      break;
    case WM_CONTEXTMENU:
      // lParam of -1 means the menu came from the keyboard and has no place; otherwise it holds
      // screen coordinates.
      if (lParam == -1)
        RequestPopupAtCurrentCell();
      else
        RequestPopup({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_KEYDOWN:
      // Keys OnKey does not take go on to DefWindowProcA.
      if (OnKey(wParam)) return 0;
      break;
    case WM_SYSKEYDOWN:  // Alt with a key belongs to the menus; only Shift+F10 comes this way
      if (wParam == VK_F10 && OnKey(wParam)) return 0;
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      // The release of Shift+F10 is withheld from DefWindowProcA as well, matching the press that
      // OnKey took.
      if (wParam == VK_F10 && KeyDown(VK_SHIFT)) return 0;
      break;
    // Only vertical scrolling moves the model, which may throw, so only it is guarded. OnHScroll
    // changes the layout alone and brings the window up to date itself.
    case WM_VSCROLL: Guarded([&] { OnVScroll(LOWORD(wParam), HIWORD(wParam)); }); return 0;
    case WM_HSCROLL: OnHScroll(LOWORD(wParam)); return 0;
    case WM_MOUSEWHEEL: OnWheel(GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
    case WM_COMMAND:
      // A change made by PlaceEditor's SetWindowTextA sets settingEditorText_ and is skipped.
      // Without that check, showing a cell's text would count as the user editing it.
      if (reinterpret_cast<HWND>(lParam) == editor_ && HIWORD(wParam) == EN_CHANGE &&
          !settingEditorText_) {
        model_.SetEditText(WindowText(editor_));
        InvalidateRect(window_, nullptr, FALSE);  // the indicator shows the open edit
      }
      return 0;
    case kRefreshMessage: DataChanged(); return 0;
    default: break;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

LRESULT TDBGrid::EditorMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
  switch (message) {
    case WM_GETDLGCODE:
      handled = true;
      // Asking for every key brings Tab, Enter and Escape to this subclass as WM_KEYDOWN, where
      // OnKey can take them before the edit control does.
      return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS | DLGC_HASSETSEL;
    case WM_KEYDOWN:
      // A key the grid acts on is kept from the edit control. Others, such as letters, Home and
      // End without Ctrl, or Delete without Ctrl, edit the text as usual.
      handled = OnKey(wParam);
      return 0;
    case WM_SYSKEYDOWN:
      handled = wParam == VK_F10 && OnKey(wParam);
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      handled = wParam == VK_F10 && KeyDown(VK_SHIFT);
      return 0;
    case WM_CHAR:
      // Keys the grid takes must not also reach the edit control (it would beep).
      handled = wParam == '\t' || wParam == '\r' || wParam == 27 || wParam == 0x7F;
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU: {
      // A press on the editor is a press on the current cell: the selection rule applies.
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // The menu message already carries screen coordinates, so it skips the mapping below, which
      // converts editor coordinates to grid client coordinates.
      if (message == WM_CONTEXTMENU) {
        handled = true;
        if (lParam == -1)
          RequestPopupAtCurrentCell();
        else
          RequestPopup(p);
        return 0;
      }
      MapWindowPoints(editor_, window_, &p, 1);
      // Right press and right release both count as right.
      const bool right = message != WM_LBUTTONDOWN;
      if (message == WM_RBUTTONUP) {
        OnMouseUp(p.x, p.y, true);
      } else {
        OnMouseDown(p.x, p.y, right, (wParam & MK_CONTROL) != 0);
      }
      handled = right;  // a left press also places the caret
      return 0;
    }
    case WM_KILLFOCUS:
      // A move to the grid window itself is not a loss of focus.
      if (reinterpret_cast<HWND>(wParam) != window_) LoseFocus();
      return 0;
    // Repainted because whether the selection shows depends on the editor having the focus.
    case WM_SETFOCUS: InvalidateRect(window_, nullptr, FALSE); return 0;
    // Every other message goes to the edit control unchanged.
    default: return 0;
  }
}

// --- public operations ----------------------------------------------------------------------

void TDBGrid::SetDataSource(GridSource* source) {
  // The old source's callbacks are removed first, so it can no longer call into this grid.
  if (model_.Source()) {
    model_.Source()->OnDataChanged = nullptr;
    model_.Source()->OnCursorMoved = nullptr;
    model_.Source()->OnPostPending = nullptr;
  }
  model_.SetSource(source);
  if (source) {
    source->OnDataChanged = [this] {
      // Closing is handled at once (it empties the selection); other changes may come in
      // thousands during a merge, so they are coalesced into one refresh message.
      model_.InvalidateRows();
      // Read through model_ at call time, so this is the source the grid currently holds.
      if (!model_.Source()->Active())
        DataChanged();
      else
        PostRefresh();
    };
    source->OnCursorMoved = [this](Bookmark row) {
      // Back on the grid's own row (its own move, or a walk that ended there): nothing to
      // follow, and no earlier position of the walk either.
      if (row == model_.Current()) {
        pendingCursor_.reset();
        return;
      }
      // Only the latest position is kept: each new one overwrites the last, and DataChanged
      // applies it when the refresh message arrives.
      pendingCursor_ = row;
      PostRefresh();
    };
    // The model writes the open edit when the source asks; no Sync follows here.
    source->OnPostPending = [this] { model_.PostEdit(); };
  }
  // Default widths depend on the source's field display widths, so they are worked out again for
  // the new source.
  ResolveWidths();
  Sync();
}

void TDBGrid::SetColumns(std::vector<GridColumn> columns) {
  // Kept so columns asked with no width (0 or less) can get new defaults later, when the font or
  // the source changes; the model receives its own copy.
  requestedColumns_ = std::move(columns);
  model_.SetColumns(requestedColumns_);
  ResolveWidths();
  Sync();
}

void TDBGrid::PostEdit() {
  // Not guarded: an exception from posting reaches the caller, and Sync does not run.
  model_.PostEdit();
  Sync();
}

bool TDBGrid::LeaveRow() {
  // A false result means the model threw; the error has already been shown and the window synced.
  return Guarded([&] { model_.LeaveRow(); });
}

void TDBGrid::LoseFocus() {
  // The grid's own question keeps an unchanged new row: the focus returns when it is answered.
  if (confirming_) return;
  // The focus goes elsewhere: the editor must not take it back while the grid catches up.
  losingFocus_ = true;
  Guarded([&] { model_.FocusLost(); });
  // Reset at once after the guarded call; PlaceEditor reads it only during that call's Sync.
  losingFocus_ = false;
}

void TDBGrid::PostRefresh() {
  // One message however many changes come before it runs (an export moves the cursor once per
  // row, a merge appends thousands of rows).
  if (refreshPosted_ || !window_) return;
  // If posting fails the flag stays false, so the next change tries again. Without a window
  // nothing is posted until a later change.
  refreshPosted_ = PostMessageA(window_, kRefreshMessage, 0, 0) != 0;
}

void TDBGrid::DataChanged() {
  // Cleared first, so changes raised while the model re-reads post a fresh refresh.
  refreshPosted_ = false;
  model_.DataChanged();
  if (pendingCursor_) {
    const Bookmark row = *pendingCursor_;
    pendingCursor_.reset();
    // The followed position is applied only after the model has re-read the data; a bookmark of 0
    // is not followed.
    if (row != 0) model_.GotoRow(row);
  }
  Sync();
}

// A negative visibleRow means the title row, and a negative column the indicator column. With a
// title and row height of 20 and a line of 1, visible row 2 of the indicator spans 60 to 79.
RECT TDBGrid::CellRect(int visibleRow, int column) const {
  const ColumnLayout& layout = model_.layout;
  if (column < 0) {
    const int top = visibleRow < 0 ? 0 : layout.titleHeight + visibleRow * layout.rowHeight;
    const int height = (visibleRow < 0 ? layout.titleHeight : layout.rowHeight) - ColumnLayout::kLine;
    return {0, top, layout.indicatorWidth, top + height};
  }
  return ToRect(visibleRow < 0 ? layout.TitleCell(column) : layout.Cell(visibleRow, column));
}

void TDBGrid::GotoRow(Bookmark row) {
  // Not guarded: an exception reaches the caller.
  model_.GotoRow(row);
  Sync();
}

// --- geometry and fonts ---------------------------------------------------------------------

RECT TDBGrid::ClientRect() const {
  // The client origin is 0,0, so right and bottom are the width and height; without a window the
  // rectangle is empty.
  RECT client{};
  if (window_) GetClientRect(window_, &client);
  return client;
}

// Measures the font in the grid window's DC. With a text height of 13, margins of 2 and a line of
// 1, rows are 18 pixels; titles share that height or get 0 when turned off.
void TDBGrid::ApplyFont(HFONT font) {
  font_ = font;
  HDC dc = GetDC(window_);
  HGDIOBJ old = SelectObject(dc, font_);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(window_, dc);
  // At least 1, so default widths never come out as zero.
  averageCharWidth_ = std::max<int>(1, metrics.tmAveCharWidth);
  const int height = metrics.tmHeight + 2 * kCellMargin + ColumnLayout::kLine;
  model_.layout.rowHeight = height;
  model_.layout.titleHeight = model_.options.titles ? height : 0;
  model_.layout.indicatorWidth = model_.options.indicator ? 11 : 0;
  if (editor_) {
    SendMessageA(editor_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SendMessageA(editor_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(kCellMargin - 1, kCellMargin - 1));
  }
  // Default widths scale with the average character width, and the page size with the row height,
  // so both are worked out again.
  ResolveWidths();
  OnSize();
}

// Starts with the source's display width for the field of the same name, or 10 characters. It is
// widened to fit the title text and then given both margins. For example, 8 characters at 6 pixels
// is 48; with a 60-pixel title the width is 64.
int TDBGrid::DefaultWidth(const GridColumn& column) const {
  int characters = 10;
  if (GridSource* source = model_.Source()) {
    const auto names = source->FieldNames();
    auto at = std::find(names.begin(), names.end(), column.field);
    if (at != names.end()) characters = source->DisplayWidth(static_cast<int>(at - names.begin()));
  }
  int width = characters * averageCharWidth_;
  if (model_.options.titles && window_) {
    HDC dc = GetDC(window_);
    HGDIOBJ old = SelectObject(dc, font_);
    SIZE title{};
    GetTextExtentPoint32A(dc, column.title.data(), static_cast<int>(column.title.size()), &title);
    SelectObject(dc, old);
    ReleaseDC(window_, dc);
    width = std::max<int>(width, title.cx);
  }
  return width + 2 * kCellMargin;
}

void TDBGrid::ResolveWidths() {
  // Skipped when the model's columns differ in count from the requested ones, since indexes would
  // not match.
  if (model_.layout.columns.size() != requestedColumns_.size()) return;
  for (size_t i = 0; i < requestedColumns_.size(); ++i)
    if (requestedColumns_[i].width <= 0)
      model_.layout.columns[i].width = DefaultWidth(requestedColumns_[i]);
}

void TDBGrid::OnSize() {
  if (!window_) return;
  const RECT client = ClientRect();
  // Page rows are the whole rows that fit the client height; a partly shown last row is not
  // counted.
  model_.SetPageRows(model_.layout.WholeRows(client.bottom));
  Sync();
}

std::optional<Bookmark> TDBGrid::CurrentRowKey() const {
  // The new row is reported as kNewRow, not as the model's current bookmark; the result is empty
  // when there is no current row.
  if (model_.OnNewRow()) return GridModel::kNewRow;
  return model_.Current();
}

// Searches the rows of the last Sync or Paint; a row scrolled out of view gives no index.
std::optional<int> TDBGrid::VisibleIndexOf(Bookmark row) {
  for (size_t i = 0; i < shown_.size(); ++i)
    if (shown_[i].bookmark == row) return static_cast<int>(i);
  return std::nullopt;
}

// --- keeping the window in step with the model ----------------------------------------------

void TDBGrid::Sync() {
  if (!window_) return;
  const RECT client = ClientRect();
  // Scrolled into view only when the current column changed, so a horizontal scroll by the user is
  // not undone by every later Sync.
  if (model_.CurrentColumn() != lastColumn_) model_.layout.ScrollIntoView(model_.CurrentColumn(), client.right);
  shown_ = model_.VisibleRows(model_.layout.VisibleRows(client.bottom));
  if (model_.Current()) {
    // The source is told the grid's row, and any pending row to follow is dropped, because the
    // grid's own position takes precedence over it.
    if (GridSource* source = model_.Source()) source->CurrentRowChanged(*model_.Current());
    pendingCursor_.reset();
  }
  PlaceEditor();
  UpdateScrollBars();
  InvalidateRect(window_, nullptr, FALSE);
  // OnCellChange fires only when the row or the column differs from the last Sync, not on every
  // Sync.
  if (model_.Current() != lastCurrent_ || model_.CurrentColumn() != lastColumn_) {
    lastCurrent_ = model_.Current();
    lastColumn_ = model_.CurrentColumn();
    if (OnCellChange) OnCellChange();
  }
}

void TDBGrid::PlaceEditor() {
  const RECT client = ClientRect();
  // The editor needs the current row on screen; an off-screen current row hides it.
  std::optional<int> index = CurrentRowKey() ? VisibleIndexOf(*CurrentRowKey()) : std::nullopt;
  const int column = model_.CurrentColumn();
  const bool show = model_.options.alwaysShowEditor && model_.options.editing && index &&
                    column >= model_.layout.leftColumn && column < model_.layout.Count();
  if (!show) {
    // Hiding a focused window would leave the focus nowhere, so it moves to the grid first.
    if (GetFocus() == editor_) SetFocus(window_);
    ShowWindow(editor_, SW_HIDE);
    return;
  }
  const CellBox cell = model_.layout.Cell(*index, column);
  // A column to the right of the visible area is hidden too, since the check above covers only
  // columns left of leftColumn.
  if (cell.left >= client.right) {
    ShowWindow(editor_, SW_HIDE);
    return;
  }
  // Text is replaced only when it differs, so typing (already passed to the model through
  // EN_CHANGE) keeps its caret and is not reset.
  const bool newText = model_.EditText() != WindowText(editor_);
  if (newText) {
    settingEditorText_ = true;
    SetWindowTextA(editor_, model_.EditText().c_str());
    settingEditorText_ = false;
  }
  SetWindowPos(editor_, nullptr, cell.left, cell.top, cell.width, cell.height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Selected only once the editor has the cell's size, so it scrolls for that width and not
  // for the size it had before.
  if (newText) SendMessageA(editor_, EM_SETSEL, 0, -1);
  // Takes the focus from the grid only; losingFocus_ keeps it from pulling the focus back during
  // LoseFocus.
  if (GetFocus() == window_ && !losingFocus_) SetFocus(editor_);
}

void TDBGrid::UpdateScrollBars() {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  // SIF_DISABLENOSCROLL keeps the vertical bar shown, though disabled, when every row fits.
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  const std::int64_t rows = model_.Active() ? model_.Source()->ApproxRowCount() : 0;
  if (rows > model_.PageRows()) {
    // With 1000 rows and 25 page rows the page is 0.025, so 250 steps; travel is 9750, and a
    // scroll fraction of 0.5 puts the thumb at 4875. The row count is approximate, so the thumb is
    // too.
    const double page = static_cast<double>(model_.PageRows()) / static_cast<double>(rows);
    info.nPage = static_cast<UINT>(std::max(1.0, std::round(kScrollRange * page)));
    info.nMax = kScrollRange - 1;
    const int travel = kScrollRange - static_cast<int>(info.nPage);
    info.nPos = static_cast<int>(std::round(model_.ScrollFraction() * travel));
  } else {
    // A range of 0 with a page of 1 leaves nothing to scroll, which disables the bar.
    info.nMax = 0;
    info.nPage = 1;
  }
  SetScrollInfo(window_, SB_VERT, &info, TRUE);

  SCROLLINFO horizontal{};
  horizontal.cbSize = sizeof horizontal;
  horizontal.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;  // shown only when the columns overflow
  const RECT client = ClientRect();
  const int count = model_.layout.Count();
  if (model_.layout.TotalWidth() > client.right && count > 0) {
    // Counted in columns: one position per column, with a page of the whole columns that fit.
    horizontal.nMax = count - 1;
    horizontal.nPage = static_cast<UINT>(std::max(1, model_.layout.WholeColumns(client.right)));
    horizontal.nPos = model_.layout.leftColumn;
  } else {
    horizontal.nMax = 0;
    horizontal.nPage = 1;
  }
  SetScrollInfo(window_, SB_HORZ, &horizontal, TRUE);
}

// --- painting -------------------------------------------------------------------------------

void TDBGrid::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window_, &ps);
  const RECT client = ClientRect();
  // Sized to the whole client area. If the bitmap cannot be made, Dc() is the window DC and
  // painting goes straight to the screen.
  BackBuffer buffer(dc, client.right, client.bottom);
  Paint(buffer.Dc(), client);
  buffer.CopyTo(dc);
  EndPaint(window_, &ps);
}

void TDBGrid::Paint(HDC dc, const RECT& client) {
  HGDIOBJ oldFont = SelectObject(dc, font_);
  FillSolid(dc, client, GetSysColor(COLOR_WINDOW));
  // shown_ is refreshed here as well, so mouse hits resolve against the rows just drawn.
  shown_ = model_.VisibleRows(model_.layout.VisibleRows(client.bottom));
  // Rows go first and titles last, so the title bar is drawn over anything below it.
  PaintRows(dc, client, shown_);
  PaintTitles(dc, client);
  SelectObject(dc, oldFont);
}

void TDBGrid::PaintTitles(HDC dc, const RECT& client) {
  const ColumnLayout& layout = model_.layout;
  // With titles off, titleHeight is 0 and there is nothing to draw.
  if (!model_.options.titles) return;
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  RECT corner{0, 0, layout.indicatorWidth, layout.titleHeight - ColumnLayout::kLine};
  // Starting one column before leftColumn draws the corner above the indicator first.
  for (int c = layout.leftColumn - 1; c < layout.Count(); ++c) {
    RECT cell = c < layout.leftColumn ? corner : ToRect(layout.TitleCell(c));
    // Columns past the right edge are not drawn.
    if (cell.left > client.right) break;
    SetBkColor(dc, face);
    DrawCellText(dc, cell, c < layout.leftColumn ? std::string() : layout.columns[c].title);
    // The edge reaches one line further than the cell, so the raised border also covers the gap
    // where the grid lines would be.
    RECT edge{cell.left, cell.top, cell.right + ColumnLayout::kLine, cell.bottom + ColumnLayout::kLine};
    DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
  }
}

void TDBGrid::PaintIndicator(HDC dc, const RECT& cell, bool current, bool isNew, bool editing) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  FillSolid(dc, cell, face);
  RECT edge{cell.left, cell.top, cell.right + ColumnLayout::kLine, cell.bottom + ColumnLayout::kLine};
  DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
  // The asterisk takes precedence over the current-row marker.
  if (isNew) {  // an asterisk: the row is not in the table yet
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    // Transparent mode so the glyph does not repaint the face colour behind it.
    SetBkMode(dc, TRANSPARENT);
    RECT text = cell;
    DrawTextA(dc, "*", 1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SetBkMode(dc, OPAQUE);
    return;
  }
  if (!current) return;
  // For an 11-pixel cell starting at 0, midX is 5, so the arrow's points are 3, 7 and 3 across.
  const int midY = (cell.top + cell.bottom) / 2;
  const int midX = (cell.left + cell.right) / 2;
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  if (editing) {
    // An I-beam: the row holds an edit not yet posted.
    MoveToEx(dc, midX - 2, midY - 4, nullptr);
    LineTo(dc, midX + 3, midY - 4);
    MoveToEx(dc, midX, midY - 4, nullptr);
    LineTo(dc, midX, midY + 4);
    MoveToEx(dc, midX - 2, midY + 4, nullptr);
    LineTo(dc, midX + 3, midY + 4);
  } else {
    POINT arrow[3] = {{midX - 2, midY - 4}, {midX + 2, midY}, {midX - 2, midY + 4}};
    Polygon(dc, arrow, 3);
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
}

void TDBGrid::PaintRows(HDC dc, const RECT& client, const std::vector<GridRow>& rows) {
  const ColumnLayout& layout = model_.layout;
  const COLORREF window = GetSysColor(COLOR_WINDOW), text = GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  // With alwaysShowSelection off, selected rows show only while the grid or its editor has the
  // focus.
  const bool showSelection = model_.options.alwaysShowSelection || GetFocus() == window_ ||
                             GetFocus() == editor_;
  std::vector<int> fields;
  // Field indexes are looked up once per paint, not once per cell.
  for (int c = 0; c < layout.Count(); ++c) fields.push_back(model_.FieldIndex(c));

  // Row lines stop at the last column, not at the window edge.
  const int right = std::min<int>(client.right, layout.TotalWidth());
  for (size_t r = 0; r < rows.size(); ++r) {
    const GridRow& row = rows[r];
    const int index = static_cast<int>(r);
    const bool isNew = row.bookmark == GridModel::kNewRow;
    const bool current = CurrentRowKey() == row.bookmark;
    // The new row is never shown as selected.
    const bool selected = showSelection && !isNew && model_.Selection().Contains(row.bookmark);
    if (model_.options.indicator) {
      RECT cell{0, layout.titleHeight + index * layout.rowHeight, layout.indicatorWidth,
                layout.titleHeight + (index + 1) * layout.rowHeight - ColumnLayout::kLine};
      PaintIndicator(dc, cell, current, isNew, current && model_.EditModified());
    }
    // Set after the indicator, whose FillSolid leaves the face colour on the DC; DrawCellText
    // fills with whichever colour is set here.
    SetBkColor(dc, selected ? highlight : window);
    SetTextColor(dc, selected ? highlightText : text);
    for (int c = layout.leftColumn; c < layout.Count(); ++c) {
      const RECT cell = ToRect(layout.Cell(index, c));
      if (cell.left > client.right) break;
      const int field = fields[static_cast<size_t>(c)];
      // A column with no field (a negative index) or past the row's values shows an empty cell.
      const std::string value = field >= 0 && field < static_cast<int>(row.values.size())
                                    ? row.values[static_cast<size_t>(field)]
                                    : std::string();
      DrawCellText(dc, cell, value);
    }
  }
  // Lines: one to the right of every column, one below every row.
  const int bottom = layout.titleHeight + static_cast<int>(rows.size()) * layout.rowHeight;
  if (model_.options.colLines) {
    for (int c = layout.leftColumn; c < layout.Count(); ++c) {
      // Row 0 is used only for the column's x position, which is the same on every row.
      const CellBox box = layout.Cell(0, c);
      RECT line{box.left + box.width, layout.titleHeight, box.left + box.width + ColumnLayout::kLine,
                bottom};
      FillSolid(dc, line, kLineColour);
    }
  }
  if (model_.options.rowLines) {
    for (size_t r = 0; r < rows.size(); ++r) {
      // Each line takes the last kLine pixels of its row's height, below the cell box.
      const int y = layout.titleHeight + static_cast<int>(r + 1) * layout.rowHeight - ColumnLayout::kLine;
      RECT line{layout.indicatorWidth + ColumnLayout::kLine, y, right, y + ColumnLayout::kLine};
      FillSolid(dc, line, kLineColour);
    }
  }
}

// --- mouse ----------------------------------------------------------------------------------

void TDBGrid::OnMouseDown(int x, int y, bool right, bool ctrl) {
  // A press takes the focus unless the grid or its editor already has it.
  if (GetFocus() != window_ && GetFocus() != editor_) SetFocus(window_);
  const GridHit hit = model_.layout.HitTest(x, y);
  // Capture keeps mouse moves coming while the drag leaves the window; OnMouseMove applies them
  // and OnMouseUp ends the drag.
  if (!right && hit.area == HitArea::TitleSeparator && model_.options.columnResize) {
    resizingColumn_ = hit.column;
    resizeStartX_ = x;
    resizeStartWidth_ = model_.layout.columns[static_cast<size_t>(hit.column)].width;
    SetCapture(window_);
    return;
  }
  if (hit.area == HitArea::Title || hit.area == HitArea::TitleSeparator) {
    // Recorded for OnMouseUp, which fires the title click; a right press clears it.
    pressedTitle_ = right ? -1 : hit.column;
    return;
  }
  if (hit.area != HitArea::Cell && hit.area != HitArea::Indicator) return;
  // Rows below the last shown row are ignored.
  if (hit.row < 0 || hit.row >= static_cast<int>(shown_.size())) return;
  const Bookmark row = shown_[static_cast<size_t>(hit.row)].bookmark;
  std::optional<int> column;
  // A press on the indicator passes no column, so the current column stays.
  if (hit.area == HitArea::Cell) column = hit.column;
  Guarded([&] { model_.Press(row, column, ctrl); });
}

void TDBGrid::OnMouseMove(int x, int) {
  if (resizingColumn_ < 0) return;
  // Width is the start width plus the drag distance: pressed at x 200 with 80 pixels, moving to
  // 230 asks for 110. The y position is ignored.
  model_.layout.Resize(resizingColumn_, resizeStartWidth_ + (x - resizeStartX_));
  Sync();
}

void TDBGrid::OnMouseUp(int x, int y, bool right) {
  if (resizingColumn_ >= 0) {
    resizingColumn_ = -1;
    // ReleaseCapture also brings WM_CAPTURECHANGED, which resets resizingColumn_ a second time.
    ReleaseCapture();
    return;
  }
  if (right) {
    // The coordinates are grid client coordinates, also when they come from the editor, because
    // EditorMessage maps them first.
    POINT screen{x, y};
    ClientToScreen(window_, &screen);
    RequestPopup(screen);
    return;
  }
  const GridHit hit = model_.layout.HitTest(x, y);
  // Cleared whatever happens, so a press cannot fire a click on a later release.
  const int pressed = std::exchange(pressedTitle_, -1);
  if (pressed >= 0 && hit.area == HitArea::Title && hit.column == pressed && OnTitleClick)
    OnTitleClick(pressed);
}

void TDBGrid::OnWheel(int delta) {
  // Integer division drops any part of a notch: a delta of 240 moves up two rows, a delta of 60
  // does nothing and is not saved for later. A positive delta moves toward the top.
  const int notches = delta / WHEEL_DELTA;
  if (notches != 0) Guarded([&] { model_.MoveBy(-notches); });
}

// --- keyboard -------------------------------------------------------------------------------

bool TDBGrid::OnKey(WPARAM key) {
  // Shared by the grid and its editor. A false result lets the key go to the edit control or
  // DefWindowProcA; true means it was taken, even if the model action threw.
  const bool shift = KeyDown(VK_SHIFT), ctrl = KeyDown(VK_CONTROL);
  // The menu key comes back as WM_CONTEXTMENU without a place; Shift+F10 is taken here.
  if (key == VK_F10 && shift) {
    RequestPopupAtCurrentCell();
    return true;
  }
  std::optional<GridKey> gridKey;
  switch (key) {
    case VK_UP: gridKey = GridKey::Up; break;
    case VK_DOWN: gridKey = GridKey::Down; break;
    case VK_PRIOR: gridKey = GridKey::PageUp; break;
    case VK_NEXT: gridKey = GridKey::PageDown; break;
    case VK_HOME:
      // Without Ctrl, Home and End are left to the editor's caret.
      if (ctrl) gridKey = GridKey::FirstRow;
      break;
    case VK_END:
      if (ctrl) gridKey = GridKey::LastRow;
      break;
    case VK_TAB:
      // With tabs turned off, or with Ctrl, Tab is left for dialog navigation.
      if (!model_.options.tabs || ctrl) return false;
      gridKey = shift ? GridKey::BackTab : GridKey::Tab;
      break;
    case VK_RETURN: gridKey = GridKey::Enter; break;
    case VK_INSERT:
      if (shift || ctrl) return false;  // the editor's paste and copy
      gridKey = GridKey::Insert;
      break;
    case VK_ESCAPE: gridKey = GridKey::Escape; break;
    case VK_DELETE:
      // Delete without Ctrl deletes characters in the editor.
      if (!ctrl) return false;
      DeleteSelected();
      return true;
    default: break;
  }
  if (!gridKey) return false;
  Guarded([&] { model_.Key(*gridKey, shift); });
  return true;
}

void TDBGrid::DeleteSelected() {
  // The new row is not in the table: after the same question it is dropped, not deleted.
  const bool newRow = model_.OnNewRow() && model_.Selection().Empty();
  const std::vector<Bookmark> rows = model_.DeleteTargets();
  // Nothing happens when there is nothing to delete or when editing is turned off.
  if ((!newRow && rows.empty()) || !model_.options.editing) return;
  if (model_.options.confirmDelete && !ConfirmDelete()) return;
  if (newRow)
    Guarded([&] { model_.CancelNewRow(); });
  else
    Guarded([&] { model_.DeleteRows(rows); });
}

bool TDBGrid::ConfirmDelete() {
  // On the new row with an empty selection, the count passed is 0.
  const std::string question = GridModel::DeleteQuestion(model_.Selection().Count());
  HWND focus = GetFocus();
  // Keeps LoseFocus from acting while the box holds the focus, and so keeps an unchanged new row.
  confirming_ = true;
  const int answer = MessageBoxA(GetAncestor(window_, GA_ROOT), question.c_str(), "Confirm",
                                 MB_OKCANCEL | MB_ICONQUESTION);
  confirming_ = false;
  if (focus && IsWindow(focus)) SetFocus(focus);  // the box gives the focus to its owner
  return answer == IDOK;
}

// --- scroll bars ----------------------------------------------------------------------------

void TDBGrid::OnVScroll(int code, int position) {
  switch (code) {
    // Arrow and page steps move the current row, not just the view.
    case SB_LINEUP: model_.MoveBy(-1); break;
    case SB_LINEDOWN: model_.MoveBy(1); break;
    case SB_PAGEUP: model_.MoveBy(-model_.PageRows()); break;
    case SB_PAGEDOWN: model_.MoveBy(model_.PageRows()); break;
    case SB_TOP: model_.ScrollTo(0.0); break;
    case SB_BOTTOM: model_.ScrollTo(1.0); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The range is small enough for the 16-bit position of the message.
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_RANGE | SIF_PAGE;
      GetScrollInfo(window_, SB_VERT, &info);
      // The position is divided by the thumb's travel: with a maximum of 9999 and a page of 250,
      // travel is 9750, and 4875 scrolls to 0.5. At least 1, so a page that covers the whole range
      // does not divide by zero.
      const int travel = std::max(1, info.nMax + 1 - static_cast<int>(info.nPage));
      model_.ScrollTo(static_cast<double>(position) / travel);
      break;
    }
    default: break;
  }
}

void TDBGrid::OnHScroll(int code) {
  ColumnLayout& layout = model_.layout;
  const int last = std::max(0, layout.Count() - 1);
  switch (code) {
    case SB_LINELEFT:
    // Page steps move only one column, as line steps do.
    case SB_PAGELEFT: layout.leftColumn = std::max(0, layout.leftColumn - 1); break;
    case SB_LINERIGHT:
    case SB_PAGERIGHT: layout.leftColumn = std::min(last, layout.leftColumn + 1); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      // The 32-bit track position is read from the bar instead of the message's 16-bit one.
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(window_, SB_HORZ, &info);
      layout.leftColumn = std::clamp(info.nTrackPos, 0, last);
      break;
    }
    default: break;
  }
  // The current cell stays; its editor shows only while its column is in view.
  PlaceEditor();
  // No Sync here: the model's row and column are unchanged, and Sync would scroll the current
  // column back into view.
  UpdateScrollBars();
  InvalidateRect(window_, nullptr, FALSE);
}

// --- popup ----------------------------------------------------------------------------------

void TDBGrid::RequestPopupAtCurrentCell() {
  // If the current row is not shown, the menu opens just inside the first cell position, past the
  // indicator and titles.
  POINT at{model_.layout.indicatorWidth + 4, model_.layout.titleHeight + 4};
  if (CurrentRowKey()) {
    if (auto index = VisibleIndexOf(*CurrentRowKey())) {
      // The column is clamped to at least leftColumn, so a current column scrolled out to the left
      // is replaced by the first visible column.
      const int column = std::clamp(model_.CurrentColumn(), model_.layout.leftColumn,
                                    std::max(model_.layout.leftColumn, model_.layout.Count() - 1));
      // With no columns there is no cell, and the default point is kept.
      if (model_.layout.Count() > 0) {
        const CellBox cell = model_.layout.Cell(*index, column);
        at = {cell.left + cell.width / 2, cell.top + cell.height / 2};
      }
    }
  }
  ClientToScreen(window_, &at);
  RequestPopup(at);
}

void TDBGrid::RequestPopup(POINT screen) {
  // Without an OnPopup hook, a popup request does nothing.
  if (OnPopup) OnPopup(screen);
}
