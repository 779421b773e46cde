// Every row change goes through MoveCurrent, which posts the open edit first, keeps the current
// row on the page and reloads the editor; the selection rules sit in the action methods.
#include "winlayer/grid/model/GridModel.h"

#include <algorithm>

void GridModel::SetSource(GridSource* source) {
  source_ = source;
  cache_ = source ? std::make_unique<RowCache>(*source) : nullptr;
  current_.reset();
  top_.reset();
  DataChanged();
}

void GridModel::SetColumns(std::vector<GridColumn> columns) {
  layout.columns = std::move(columns);
  layout.leftColumn = 0;
  currentColumn_ = std::clamp(currentColumn_, 0, std::max(0, layout.Count() - 1));
  LoadEditText();
}

void GridModel::SetPageRows(int rows) {
  pageRows_ = std::max(1, rows);
  // A taller page at the table's end takes the rows before the top row, not empty lines.
  if (Active() && !inserting_ && top_ &&
      static_cast<int>(cache_->RowsFrom(*top_, pageRows_).size()) < pageRows_)
    MoveTop(top_);
  KeepCurrentVisible();
}

std::optional<std::string> GridModel::SelectedField() const {
  if (currentColumn_ < 0 || currentColumn_ >= layout.Count()) return std::nullopt;
  const std::string& field = layout.columns[currentColumn_].field;
  if (field.empty()) return std::nullopt;
  return field;
}

int GridModel::FieldIndex(int column) const {
  if (source_ == nullptr || column < 0 || column >= layout.Count()) return -1;
  const auto names = source_->FieldNames();
  auto at = std::find(names.begin(), names.end(), layout.columns[column].field);
  return at == names.end() ? -1 : static_cast<int>(at - names.begin());
}

std::vector<GridRow> GridModel::VisibleRows(int count) {
  if (!Active() || !top_) return {};
  auto rows = cache_->RowsFrom(*top_, count);
  if (inserting_ && static_cast<int>(rows.size()) < count) {
    GridRow newRow{kNewRow, std::vector<std::string>(source_->FieldNames().size())};
    for (const auto& [field, text] : newFields_)
      if (field >= 0 && field < static_cast<int>(newRow.values.size()))
        newRow.values[static_cast<size_t>(field)] = text;
    rows.push_back(std::move(newRow));
  }
  return rows;
}

double GridModel::ScrollFraction() {
  if (!Active() || !top_) return 0.0;
  return std::clamp(source_->FractionOf(*top_), 0.0, 1.0);
}

// --- editor ---

void GridModel::LoadEditText() {
  editText_.clear();
  const int field = FieldIndex(currentColumn_);
  if (inserting_) {
    for (const auto& [changed, text] : newFields_)
      if (changed == field) editText_ = text;
    return;
  }
  editModified_ = false;
  if (!Active() || !current_) return;
  auto row = cache_->Find(*current_);
  if (row && field >= 0 && field < static_cast<int>(row->values.size()))
    editText_ = row->values[field];
}

void GridModel::SetEditText(const std::string& text) {
  if (!options.editing || text == editText_) return;
  const int field = FieldIndex(currentColumn_);
  if (inserting_ && field < 0) return;  // a column without a field holds nothing
  const bool starting = !editModified_;
  editText_ = text;
  editModified_ = true;
  if (!inserting_) {
    if (starting && Active() && current_) source_->EditStarted(*current_);
    return;
  }
  auto cell = std::find_if(newFields_.begin(), newFields_.end(),
                           [field](const auto& changed) { return changed.first == field; });
  if (cell == newFields_.end())
    newFields_.emplace_back(field, text);
  else
    cell->second = text;
  if (Active()) source_->InsertChanged(field, text);
}

void GridModel::PostEdit() {
  if (!editModified_) return;
  if (inserting_) {
    LeaveNewRow();
    return;
  }
  const int field = FieldIndex(currentColumn_);
  if (Active() && current_ && field >= 0) source_->Update(*current_, field, editText_);
  editModified_ = false;
  if (cache_) cache_->Invalidate();
  LoadEditText();
}

void GridModel::LeaveRow() {
  if (inserting_)
    LeaveNewRow();
  else
    PostEdit();
}

void GridModel::CancelEdit() {
  if (inserting_) {
    CancelNewRow();
    return;
  }
  if (editModified_ && Active()) source_->EditCancelled();
  LoadEditText();
}

// --- the new row ---

void GridModel::BeginNewRow() {
  if (!Active() || !options.editing) return;
  if (inserting_) {
    if (!editModified_) return;
    LeaveNewRow();
  } else {
    PostEdit();
  }
  source_->InsertStarted();
  if (options.multiSelect) selection_.Clear();
  anchor_.reset();
  inserting_ = true;
  newFields_.clear();
  editModified_ = false;
  current_ = kNewRow;
  KeepCurrentVisible();
  LoadEditText();
}

bool GridModel::LeaveNewRow() {
  if (!inserting_) return false;
  if (editModified_ && Active() && !newFields_.empty()) {
    // The grid leaves the new row before the source tells of the append (and of its cursor
    // moving there), so that those notifications meet a grid on a row of the table.
    auto fields = std::move(newFields_);
    newFields_.clear();
    inserting_ = false;
    editModified_ = false;
    current_ = cache_->Last();
    Bookmark row;
    try {
      row = source_->Insert(fields);
    } catch (...) {  // the new row stays open with its cells
      newFields_ = std::move(fields);
      inserting_ = true;
      editModified_ = true;
      current_ = kNewRow;
      KeepCurrentVisible();
      LoadEditText();
      throw;
    }
    cache_->Invalidate();
    current_ = row;
    KeepCurrentVisible();
    LoadEditText();
    return true;
  }
  inserting_ = false;
  newFields_.clear();
  editModified_ = false;
  if (Active()) source_->EditCancelled();
  current_ = cache_ ? cache_->Last() : std::nullopt;
  LoadEditText();
  return false;
}

void GridModel::CancelNewRow() {
  if (!inserting_) return;
  editModified_ = false;
  LeaveNewRow();
  KeepCurrentVisible();
}

// --- moving ---

void GridModel::MoveCurrent(std::optional<Bookmark> row) {
  if (!row || row == current_) return;
  LeaveRow();
  current_ = row;
  KeepCurrentVisible();
  LoadEditText();
}

void GridModel::MoveColumn(int column) {
  column = std::clamp(column, 0, std::max(0, layout.Count() - 1));
  if (column == currentColumn_) return;
  if (!inserting_) PostEdit();  // the new row's cells are kept until the row is left
  currentColumn_ = column;
  LoadEditText();
}

std::optional<Bookmark> GridModel::LastTop() {
  // The last page shows the table's last rows, and the new row below them while it is open.
  auto last = cache_->Last();
  const int tableRows = inserting_ ? pageRows_ - 1 : pageRows_;
  if (!last || tableRows <= 0) return inserting_ ? std::optional<Bookmark>(kNewRow) : std::nullopt;
  return cache_->Offset(*last, -(tableRows - 1));
}

void GridModel::MoveTop(std::optional<Bookmark> top) {
  if (!top) return;
  auto lastTop = LastTop();
  top_ = lastTop && *top > *lastTop ? lastTop : top;
}

void GridModel::KeepCurrentVisible() {
  if (!Active() || !current_) return;
  if (inserting_) {
    top_ = LastTop();
    return;
  }
  if (!top_ || *current_ < *top_) {
    MoveTop(current_);
    return;
  }
  auto bottom = cache_->Offset(*top_, pageRows_ - 1);
  if (bottom && *current_ > *bottom) MoveTop(cache_->Offset(*current_, -(pageRows_ - 1)));
}

void GridModel::KeyMoveTo(std::optional<Bookmark> target) {
  if (!Active() || !current_) return;
  PostEdit();
  if (options.multiSelect) selection_.Clear();
  anchor_.reset();
  MoveCurrent(target);
}

void GridModel::KeyMovePage(int direction) {
  // The page scrolls with the current row, as far as the table's ends allow.
  if (!Active() || !current_ || !top_) return;
  auto top = cache_->Offset(*top_, direction * pageRows_);
  KeyMoveTo(cache_->Offset(*current_, direction * pageRows_));
  MoveTop(top);
  KeepCurrentVisible();
}

void GridModel::ExtendSelection(int direction) {
  if (!Active() || !current_) return;
  if (inserting_) {  // nothing to select on the new row: Shift+Up just leaves it
    if (direction < 0) KeyMoveTo(cache_->Offset(*current_, -1));
    return;
  }
  auto target = cache_->Offset(*current_, direction);
  PostEdit();
  bool addAfter = true;
  if (!anchor_) {
    anchor_ = current_;
    selection_.Select(*current_);
  } else {
    const bool towardsAnchor = direction > 0 ? *current_ < *anchor_ : *current_ > *anchor_;
    addAfter = !towardsAnchor;
    if (towardsAnchor) selection_.Deselect(*current_);
  }
  MoveCurrent(target);
  if (addAfter) selection_.Select(*current_);
}

void GridModel::Press(Bookmark row, std::optional<int> column, bool ctrl) {
  if (!Active()) return;
  if (row == kNewRow && inserting_) {
    if (column) MoveColumn(*column);
    return;
  }
  if (!cache_->Find(row)) return;
  MoveCurrent(row);
  if (column) MoveColumn(*column);
  anchor_.reset();
  if (!options.multiSelect) return;
  if (ctrl) {
    selection_.Toggle(row);
  } else {
    selection_.Clear();
    selection_.Select(row);
  }
}

void GridModel::Key(GridKey key, bool shift) {
  switch (key) {
    case GridKey::Up:
    case GridKey::Down: {
      const int direction = key == GridKey::Down ? 1 : -1;
      if (shift && options.multiSelect) {
        ExtendSelection(direction);
      } else if (direction > 0 && inserting_) {
        PostEdit();  // a changed new row is appended and stays current
      } else if (direction > 0 && Active() && options.editing &&
                 (!current_ || cache_->Offset(*current_, 1) == current_)) {
        BeginNewRow();  // Down on the last row
      } else if (Active() && current_) {
        KeyMoveTo(cache_->Offset(*current_, direction));
      }
      return;
    }
    case GridKey::Insert: BeginNewRow(); return;
    case GridKey::PageUp: KeyMovePage(-1); return;
    case GridKey::PageDown: KeyMovePage(1); return;
    case GridKey::FirstRow:
      if (Active()) KeyMoveTo(cache_->First());
      return;
    case GridKey::LastRow:
      if (Active()) KeyMoveTo(cache_->Last());
      return;
    case GridKey::Tab:
    case GridKey::BackTab: {
      if (!options.tabs) return;
      const bool forward = key == GridKey::Tab;
      const int last = layout.Count() - 1;
      if (forward && currentColumn_ < last) return MoveColumn(currentColumn_ + 1);
      if (!forward && currentColumn_ > 0) return MoveColumn(currentColumn_ - 1);
      // Past the row's end: on to the next (previous) row, when there is one. Past the new
      // row's end: it is appended and another new row opens.
      if (!Active() || !current_) return;
      if (forward && inserting_) {
        if (editModified_) BeginNewRow();
        MoveColumn(0);
        return;
      }
      auto target = cache_->Offset(*current_, forward ? 1 : -1);
      if (!target || target == current_) return;
      KeyMoveTo(target);
      MoveColumn(forward ? 0 : last);
      return;
    }
    case GridKey::Enter: PostEdit(); return;
    case GridKey::Escape: CancelEdit(); return;
  }
}

void GridModel::ScrollTo(double fraction) {
  if (!Active()) return;
  auto target = source_->RowAtFraction(std::clamp(fraction, 0.0, 1.0));
  if (!target) return;
  PostEdit();
  MoveTop(target);
  MoveCurrent(cache_->Offset(*target, 0));
  KeepCurrentVisible();
}

void GridModel::MoveBy(int rows) {
  if (!Active() || !current_ || (inserting_ && rows > 0)) return;
  MoveCurrent(cache_->Offset(*current_, rows));
}

void GridModel::FocusLost() {
  // An open edit of a table row stays open until the current cell changes or it is posted.
  if (inserting_ && !editModified_ && options.cancelOnExit) CancelNewRow();
}

// --- deleting ---

std::vector<Bookmark> GridModel::DeleteTargets() const {
  if (!Active()) return {};
  if (!selection_.Empty()) return selection_.Rows();
  if (current_ && !inserting_) return {*current_};
  return {};
}

std::string GridModel::DeleteQuestion(std::size_t count) {
  return count > 1 ? "Delete all selected records?" : "Delete record?";
}

void GridModel::DeleteRows(const std::vector<Bookmark>& rows) {
  if (!Active()) return;
  CancelEdit();
  try {
    for (Bookmark row : rows) {
      source_->Delete(row);
      selection_.Deselect(row);
    }
  } catch (...) {
    DataChanged();
    throw;
  }
  DataChanged();
}

// --- following the source ---

void GridModel::GotoRow(Bookmark row) {
  if (!Active() || !cache_->Find(row)) return;
  MoveCurrent(row);
}

void GridModel::DataChanged() {
  if (cache_) cache_->Invalidate();
  if (!Active()) {
    inserting_ = false;
    newFields_.clear();
    editModified_ = false;
    selection_.Clear();
    anchor_.reset();
    current_.reset();
    top_.reset();
    LoadEditText();
    return;
  }
  if (inserting_) {  // the new row keeps its cells; it stays below the last row
    KeepCurrentVisible();
    return;
  }
  // Keep the current and top rows where they are, or on the next row when they are gone.
  const std::string keptText = editText_;
  const bool keptModified = editModified_;
  const auto oldCurrent = current_;
  current_ = current_ ? cache_->Offset(*current_, 0) : cache_->First();
  top_ = top_ ? cache_->Offset(*top_, 0) : current_;
  MoveTop(top_);
  KeepCurrentVisible();
  if (keptModified && current_ == oldCurrent) {
    editText_ = keptText;
    editModified_ = true;
  } else {
    LoadEditText();
  }
}
