#ifndef KALDER_UNITCHOICEEDITORS_H
#define KALDER_UNITCHOICEEDITORS_H

#include <QVariant>

class QComboBox;
class QWidget;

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
