// The model messages editor of a repository: its list of messages and the text of the chosen one.

#include "ModelMessagesForm.h"

#include "EditorHelpers.h"
#include "ProtoModelRepository.h"
#include "SimpleListWidgetltemDelegate.h"
#include "stringConstants.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>

using namespace OrvaneNamespace;
using namespace QOrvaneNamespace;

// Shows a repository's messages as an editable list and stores the text of the chosen one in the
// repository as it is typed. addRepository fills the list, onCurrentChanged loads the text of the
// row that becomes current, and onMessageTextChanged writes edits back under CurrentModelMessage.
// That name ties the editor to the repository, and while it is empty no edit is stored. Adding,
// removing and renaming ask the repository first and touch the list only when it answers ewOk.
CLModelMessagesForm::CLModelMessagesForm(QWidget* parent, const char* name, Qt::WidgetAttribute atr)
    : QMdiSubWindow(parent)
{
    auto* form = new QWidget(this);
    setupUi(form);
    setObjectName(QString::fromUtf8(name ? name : ""));
    setAttribute(atr);
    setWidget(form);

    RemoveMessAct = new QAction(tr("&Remove message"), this);
    connect(RemoveMessAct, &QAction::triggered, this, &CLModelMessagesForm::removeModelMessage, Qt::UniqueConnection);
    AddNewMessAct = new QAction(tr("&Add new message"), this);
    connect(AddNewMessAct, &QAction::triggered, this, &CLModelMessagesForm::addNewModelMessage, Qt::UniqueConnection);

    auto* delegate = new CLSimpleListWidgetltemDelegate(this);
    connect(delegate, &CLSimpleListWidgetltemDelegate::pleaseChangeItem, this,
            &CLModelMessagesForm::renameMessageAtIndex, Qt::UniqueConnection);
    // The list does not take ownership of its delegate; the form, as its parent, deletes it.
    MessagesListWidget->setItemDelegate(delegate);

    // Without this policy the list would not emit customContextMenuRequested.
    MessagesListWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    MessagesListWidget->model()->setHeaderData(0, Qt::Horizontal, tr("Message name"));
    connect(MessagesListWidget, &QWidget::customContextMenuRequested, this,
            &CLModelMessagesForm::showCustomContextMenuRequestedForWidget, Qt::UniqueConnection);
    connect(MessagesListWidget, &QListWidget::currentItemChanged, this, &CLModelMessagesForm::onCurrentChanged,
            Qt::UniqueConnection);
    MessageLink.setEditors(MessageTextEdit, nullptr);
    connect(MessageTextEdit, &QTextEdit::textChanged, this, &CLModelMessagesForm::onMessageTextChanged,
            Qt::UniqueConnection);
    // Nothing is chosen yet: typing would go to no message.
    showMessageText(QString(), false);
}

void CLModelMessagesForm::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    // Accepted after the base class has run, so that a refusal made there does not keep the window
    // open.
    event->accept();
}

void CLModelMessagesForm::showMessageText(const QString& text, bool enabled)
{
    showFreeText(MessageLink, text, this, &CLModelMessagesForm::onMessageTextChanged);
    MessageTextEdit->setEnabled(enabled);
}

// Refills the list and makes ShowThisOne current, or the first row when that name is empty or not
// found. With messages a, b and c and ShowThisOne b, the match comes at row 1, so show becomes 1.
// A null rep leaves an empty list and a disabled editor.
void CLModelMessagesForm::addRepository(CLProtoModelRepository* rep, std::string ShowThisOne)
{
    MessagesListWidget->clear();
    // Emptied before Repository changes, so that the old message's name is never used with the new
    // repository.
    CurrentModelMessage.clear();
    Repository = rep;
    // Until a message is current the editor belongs to none.
    showMessageText(QString(), false);
    if (!Repository)
        return;
    int show = 0;
    int row = 0;
    for (const auto& message : Repository->ModelMessages) {
        auto* item = new QListWidgetItem(fromUtf8StdString(message.first), MessagesListWidget);
        // List items are not editable by default, and without this flag no rename could be
        // started.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        if (!ShowThisOne.empty() && ShowThisOne == message.first)
            show = row;
        ++row;
    }
    if (MessagesListWidget->count() > 0) {
        // Making a row current runs onCurrentChanged, which loads the text and enables the editor.
        MessagesListWidget->setCurrentRow(show);
        if (QListWidgetItem* current = MessagesListWidget->item(show))
            CurrentModelMessage = toUtf8StdString(current->text());
    }
}

void CLModelMessagesForm::onCurrentChanged(QListWidgetItem* item)
{
    if (!Repository)
        return;
    if (!item) {
        CurrentModelMessage.clear();
        showMessageText(QString(), false);
        return;
    }
    const std::string name = toUtf8StdString(item->text());
    const auto found = Repository->ModelMessages.find(name);
    if (found == Repository->ModelMessages.end())
        return;
    showMessageText(freeTextFromStdString(found->second), true);
    CurrentModelMessage = name;
}

void CLModelMessagesForm::onMessageTextChanged()
{
    if (Repository && !CurrentModelMessage.empty())
        Repository->setModelMessageText(CurrentModelMessage, freeTextToStdString(MessageLink.text()));
}

void CLModelMessagesForm::showCustomContextMenuRequestedForWidget(const QPoint& pos)
{
    QListWidgetItem* item = MessagesListWidget->count() > 0 ? MessagesListWidget->itemAt(pos) : nullptr;
    QMenu menu(this);
    menu.addAction(AddNewMessAct);
    if (item) {
        // The action carries the name of the item under the mouse, and removeModelMessage reads it
        // back from there.
        RemoveMessAct->setData(item->text());
        menu.addAction(RemoveMessAct);
    }
    // Blocks until the menu closes. The actions belong to the form, so they outlive this local
    // menu.
    menu.exec(QCursor::pos());
}

void CLModelMessagesForm::addNewModelMessage()
{
    // Works only when triggered through its action; a direct call has another sender or none and
    // does nothing.
    if (sender() != AddNewMessAct || !Repository)
        return;
    const std::string name = Repository->generateUnusedModelMessageName();
    if (Repository->addModelMessage(name, "") != ewOk) {
        showCriticalMessage(tr("<html>The message could not be added.</html>"));
        return;
    }
    // Refilling with the new name makes the added message current, ready for typing.
    addRepository(Repository, name);
}

void CLModelMessagesForm::removeModelMessage()
{
    if (sender() != RemoveMessAct || !Repository)
        return;
    const QString name = RemoveMessAct->data().toString();
    switch (Repository->removeModelMessage(toUtf8StdString(name))) {
    case ewOk:
        reload();
        break;
    case ewThereIsNoSuchMessage:
        // The box shows rich text, so a name such as a<b must be escaped to appear as typed.
        showCriticalMessage(tr("<html>No message named <b>%1</b> was found.</html>").arg(name.toHtmlEscaped()));
        break;
    default:
        break;
    }
}

void CLModelMessagesForm::renameMessageAtIndex(const QModelIndex& ind, std::string ToThis)
{
    if (!ind.isValid() || !Repository || ToThis.empty())
        return;
    QListWidgetItem* item = MessagesListWidget->item(ind.row());
    if (!item)
        return;
    // The old name is read from the item, so the delegate must not have written the new one there
    // yet.
    const QString oldName = item->text();
    const std::string old = toUtf8StdString(oldName);
    switch (Repository->renameModelMessage(old, ToThis)) {
    case ewOk:
        // A new text does not change which item is current, so onCurrentChanged does not run and
        // CurrentModelMessage must be updated here.
        item->setText(fromUtf8StdString(ToThis));
        // The editor keeps writing to the message it shows, under that message's new name.
        if (CurrentModelMessage == old)
            CurrentModelMessage = ToThis;
        break;
    case ewThereIsAlreadySuchAMessage:
        showCriticalMessage(tr("<html>We may not have two different messages with the same name.</html>"));
        break;
    case ewIllegalName:
        showCriticalMessage(tr("<html>An empty string is an unaccpetable name for a message.</html>"));
        break;
    case ewThereIsNoSuchMessage:
        showCriticalMessage(tr("<html>No message named <b>%1</b> was found.</html>").arg(oldName.toHtmlEscaped()));
        break;
    default:
        break;
    }
}
