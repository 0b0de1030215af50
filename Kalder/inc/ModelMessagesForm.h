#ifndef KALDER_MODELMESSAGESFORM_H
#define KALDER_MODELMESSAGESFORM_H

#include "FreeTextEditLink.h"
#include "ui_ModelMessagesForm.h"

#include <QMdiSubWindow>
#include <string>

class QAction;
class QListWidgetItem;
class CLProtoModelRepository;

// Lists, adds, renames and removes the model messages of a repository and edits their texts;
// every change goes straight to the repository.
class CLModelMessagesForm : public QMdiSubWindow, public Ui::ModelMessagesForm {
    Q_OBJECT

public:
    CLModelMessagesForm(QWidget* parent = nullptr, const char* name = nullptr,
                        Qt::WidgetAttribute atr = Qt::WA_DeleteOnClose);

    void addRepository(CLProtoModelRepository* rep, std::string ShowThisOne);
    CLProtoModelRepository* repository() const { return Repository; }
    void reload() { addRepository(repository(), std::string()); }

protected:
    void closeEvent(QCloseEvent* event) override;

protected Q_SLOTS:
    void showCustomContextMenuRequestedForWidget(const QPoint& pos);
    void onCurrentChanged(QListWidgetItem* item);
    void removeModelMessage();
    void addNewModelMessage();
    void renameMessageAtIndex(const QModelIndex& ind, std::string ToThis);
    void onMessageTextChanged();

private:
    // Shows a text in the editor without writing it back; enabled exactly when a message is shown.
    void showMessageText(const QString& text, bool enabled);

    CLProtoModelRepository* Repository = nullptr; // not owned
    QAction* RemoveMessAct = nullptr;
    QAction* AddNewMessAct = nullptr;
    std::string CurrentModelMessage;
    CLFreeTextEditLink MessageLink;
};

#endif
