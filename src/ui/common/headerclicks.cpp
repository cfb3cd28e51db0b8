// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/headerclicks.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

namespace {

// Remembers the button of the last press or release on the header, which
// sectionClicked does not tell.
class HeaderButton : public QObject
{
public:
    // Parented to the header so it is deleted with it; the filter sits on the header's viewport,
    // where the mouse events arrive.
    explicit HeaderButton(QHeaderView *header) : QObject(header)
    {
        header->viewport()->installEventFilter(this);
    }
    Qt::MouseButton button = Qt::NoButton;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
            button = static_cast<QMouseEvent *>(event)->button();
        // The event is always passed on, so the header still handles the click itself.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void onHeaderLeftClick(QTableView *view, std::function<void(int column)> sort)
{
    QHeaderView *header = view->horizontalHeader();
    // One recorder per call; the lambda keeps its raw pointer, which stays valid while the header
    // lives.
    auto *last = new HeaderButton(header);
    QObject::connect(header, &QHeaderView::sectionClicked, view,
                     [last, sort = std::move(sort)](int column) {
                         // The header emits sectionClicked on release, so the button recorded is
                         // that release's; right and middle clicks leave `sort` uncalled.
                         if (last->button == Qt::LeftButton)
                             sort(column);
                     });
}
