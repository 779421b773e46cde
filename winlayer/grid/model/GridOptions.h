// The options of the data grid, each on or off, named after what they switch.
#pragma once

struct GridOptions {
  bool editing = true;              // cells can be edited in place and the changes posted
  bool alwaysShowEditor = true;     // the current cell is always open in the editor
  bool titles = true;               // a title row naming the columns
  bool indicator = true;            // an indicator column marking the current row
  bool columnResize = true;         // title separators can be dragged
  bool colLines = true;
  bool rowLines = true;
  bool tabs = true;                 // Tab and Shift+Tab move from cell to cell
  bool alwaysShowSelection = true;  // selected rows stay highlighted without the focus
  bool confirmDelete = true;        // Ctrl+Delete asks before it deletes
  bool cancelOnExit = true;         // a new unchanged row is dropped when the focus leaves
  bool multiSelect = true;          // several rows can be selected
};
