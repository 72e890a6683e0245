#pragma once
// The service picker: the services given to a patient, chosen from the office's service tree.
// The assessment and referral record opens it with its services and takes the new list back;
// the main window's "Service" command opens it for browsing the catalogue.
#include "assessment/CodePicker.h"

namespace assessment {

class frmSearchService : public CodePicker {
    Q_OBJECT
public:
    explicit frmSearchService(context::AppContext &ctx, QWidget *parent = nullptr);

    // The service last double-clicked in the tree.
    QString ServiceCode() const { return m_nodeCode; }
    QString Service() const { return m_nodeDescription; }
};

} // namespace assessment
