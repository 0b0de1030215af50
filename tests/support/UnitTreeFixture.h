#ifndef ORVANE_TEST_UNITTREEFIXTURE_H
#define ORVANE_TEST_UNITTREEFIXTURE_H

#include <QAbstractItemModelTester>
#include <QAction>
#include <QMenu>
#include <QStringList>
#include <memory>

class CLProtoUnitPUGroupRepositoryUnicoded;

// A shown unit tree view (proto units or unit groups) bound to a repository, its model watched
// by the model tester from before the binding.
template <typename View> struct CLBoundUnitTree {
    explicit CLBoundUnitTree(CLProtoUnitPUGroupRepositoryUnicoded* repo)
    {
        view.resize(900, 700);
        tester = std::make_unique<QAbstractItemModelTester>(view.model(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.setRepository(repo);
        view.show();
    }
    // The texts of the context menu at a viewport position.
    QStringList menuTexts(const QPoint& pos)
    {
        std::unique_ptr<QMenu> menu(view.contextMenuAt(pos));
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        return texts;
    }
    QWidget* editorFor(const QModelIndex& index) const
    {
        return view.itemDelegate()->createEditor(view.viewport(), QStyleOptionViewItem(), view.model()->buddy(index));
    }

    View view;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

#endif
