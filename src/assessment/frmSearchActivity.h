#pragma once
// The activity picker: the activities done for a case, chosen from the office's activity tree.
// Built like the service picker, without its heading and search box; it opens with the last
// top-level branch expanded.
#include "assessment/CodePicker.h"

namespace assessment {

class frmSearchActivity : public CodePicker {
    Q_OBJECT
public:
    explicit frmSearchActivity(context::AppContext &ctx, QWidget *parent = nullptr);

    // The activity last double-clicked in the tree.
    QString ActivityCode() const { return m_nodeCode; }
    QString Activity() const { return m_nodeDescription; }
};

} // namespace assessment
