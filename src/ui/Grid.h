#pragma once
// How the office's read-only grids are set up, in one place: the model, whole-row selection,
// the 20-pixel rows, cells on one line (cut text shows whole in its tooltip), and the column
// widths of the office's layout in twips (15 to a pixel; 0 hides a column).
#include <QAbstractItemModel>
#include <QTableView>
#include <vector>

class QDialog;
class QHBoxLayout;

namespace ui {

struct GridColumns {
    std::vector<int> twips;  // widths of the first columns; the others keep theirs
    bool fitContents = true; // widen a column whose contents the office's width would cut
};

void setUpReadOnlyGrid(QTableView *grid, QAbstractItemModel *model);
// Applies the widths; call again after a new result, as contents change.
void setColumnWidths(QTableView *grid, GridColumns columns);

// A row holding the dialog's Close button ("cmdClose") at the right; the button closes the
// dialog through reject, so a screen with unsaved changes asks first.
QHBoxLayout *closeButtonRow(QDialog *dialog);

} // namespace ui
