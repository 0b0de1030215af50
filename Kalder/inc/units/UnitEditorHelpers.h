#ifndef KALDER_UNITEDITORHELPERS_H
#define KALDER_UNITEDITORHELPERS_H

#include <QVariant>

class QComboBox;
class QTreeView;
class QWidget;

// The unit trees own the model they create without a parent: the view lets go of it and deletes it.
void deleteOwnModel(QTreeView* view);
// The label column of a unit tree widens when a row is opened, so its labels are read whole; it
// never narrows by itself.
void widenFirstColumnOnExpanding(QTreeView* view);

// The SI prefix chooser of the unit editors: yotta first, yocto last, the prefix in `role`; it
// opens on the prefix `current`, else on the item without prefix.
QComboBox* createSIPrefixComboBox(QWidget* parent, int role, const QVariant& current);
// A choice editor commits only what the user chose: it remembers the item it opened on, and
// `choiceWasMade` tells whether the current item is another one.
void rememberOpeningChoice(QComboBox* box);
bool choiceWasMade(const QComboBox* box);
// The item whose `role` data equals `value`, else `fallback`.
int itemWithData(const QComboBox* box, int role, const QVariant& value, int fallback);

#endif
