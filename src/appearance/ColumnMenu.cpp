/*
 * Lays out a QMenu's visible actions in fixed-height columns and keeps painting, hit-testing and
 * keyboard moves in step with that layout. layOut() is recomputed on every call from the current
 * actions, font and style, so no item geometry is cached and nothing goes stale. Painting, mouse
 * handling and Left/Right navigation all go through it, while events outside the menu and the
 * final triggering of an item are passed to QMenu. Triggering goes through a synthesized Return
 * key, so the base class closes the menu chain as usual.
 */
#include "appearance/ColumnMenu.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionMenuItem>
#include <algorithm>

namespace {
// Horizontal pixels left between one column's right edge and the next column's left edge.
constexpr int columnGap = 4;
}

ColumnMenu::ColumnMenu(const QString& title, int rowsPerColumn, QWidget* parent)
    : QMenu(title, parent), m_rowsPerColumn(std::max(1, rowsPerColumn)) {}

// Items sized as the style measures menu items, laid out top to bottom and column by column.
std::vector<ColumnMenu::Item> ColumnMenu::layOut() const {
    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    const int hMargin = style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this);
    const int vMargin = style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this);
    const QFontMetrics metrics(font());

    std::vector<Item> items;
    std::vector<int> columnWidths;
    int row = 0;
    int y = frame + vMargin;
    for (QAction* action : actions()) {
        if (!action->isVisible())
            continue;
        // A full column starts the next one at the top. With 3 rows and 7 visible actions, columns
        // run 0,0,0,1,1,1,2 and rows 0,1,2,0,1,2,0.
        if (row == m_rowsPerColumn) {
            row = 0;
            y = frame + vMargin;
        }
        if (row == 0)
            columnWidths.push_back(0);
        QStyleOptionMenuItem option;
        initStyleOption(&option, action);
        QSize contents;
        // Separators measure from an empty size, so the style alone decides their height.
        if (!action->isSeparator()) {
            contents = metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, action->text());
            contents.setHeight(std::max(contents.height(), metrics.height()));
        }
        const QSize size = style()->sizeFromContents(QStyle::CT_MenuItem, &option, contents, this);
        const int column = int(columnWidths.size()) - 1;
        // A column is as wide as its widest item; the width is only known once the column is
        // complete, hence the second pass below.
        columnWidths.back() = std::max(columnWidths.back(), size.width());
        items.push_back({action, QRect(0, y, 0, size.height()), column, row});
        y += size.height();
        ++row;
    }
    std::vector<int> columnLeft(columnWidths.size());
    int x = frame + hMargin;
    // Column lefts accumulate: the first starts at frame + hMargin, the next at that plus width0 +
    // columnGap, and so on.
    for (std::size_t column = 0; column < columnWidths.size(); ++column) {
        columnLeft[column] = x;
        x += columnWidths[column] + columnGap;
    }
    for (Item& item : items) {
        item.rect.setLeft(columnLeft[item.column]);
        item.rect.setWidth(columnWidths[item.column]);
    }
    return items;
}

int ColumnMenu::columnCount() const {
    const std::vector<Item> items = layOut();
    // Columns only ever increase along the item list, so the last item's column + 1 is the count;
    // 0 when nothing is visible.
    return items.empty() ? 0 : items.back().column + 1;
}

QRect ColumnMenu::itemRect(const QAction* action) const {
    for (const Item& item : layOut())
        if (item.action == action)
            return item.rect;
    // A null rect for a hidden action or one not in the menu.
    return {};
}

QSize ColumnMenu::sizeHint() const {
    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    const int hMargin = style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this);
    const int vMargin = style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this);
    QRect used;
    for (const Item& item : layOut())
        used |= item.rect;
    if (used.isNull())
        return QMenu::sizeHint();
    // QRect::right() and bottom() are inclusive, hence the +1 before the far margin and frame are
    // added.
    return {used.right() + 1 + hMargin + frame, used.bottom() + 1 + vMargin + frame};
}

QAction* ColumnMenu::itemAt(const QPoint& pos) const {
    for (const Item& item : layOut())
        if (item.rect.contains(pos))
            return item.action->isSeparator() ? nullptr : item.action;
    return nullptr;
}

void ColumnMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const std::vector<Item> items = layOut();

    QStyleOption panel;
    panel.initFrom(this);
    panel.state = QStyle::State_None;
    panel.rect = rect();
    // Panel first, then the gaps, then the items, then the frame; each later step paints over the
    // earlier ones only inside its own clip.
    style()->drawPrimitive(QStyle::PE_PanelMenu, &panel, &painter, this);

    // The area between and after items, such as below a shorter last column, gets the style's
    // empty-area fill.
    QRegion empty(rect());
    for (const Item& item : items)
        empty -= item.rect;
    QStyleOptionMenuItem area;
    area.initFrom(this);
    area.state = QStyle::State_None;
    area.menuItemType = QStyleOptionMenuItem::EmptyArea;
    area.checkType = QStyleOptionMenuItem::NotCheckable;
    area.rect = rect();
    painter.setClipRegion(empty);
    style()->drawControl(QStyle::CE_MenuEmptyArea, &area, &painter, this);

    for (const Item& item : items) {
        QStyleOptionMenuItem option;
        initStyleOption(&option, item.action);
        option.rect = item.rect;
        painter.setClipRect(item.rect);
        style()->drawControl(QStyle::CE_MenuItem, &option, &painter, this);
    }

    if (const int width = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this)) {
        // The frame is drawn only where it lies, as a style may fill all of its rectangle.
        QRegion border(rect());
        border -= rect().adjusted(width, width, -width, -width);
        painter.setClipRegion(border);
        QStyleOptionFrame frame;
        frame.rect = rect();
        frame.palette = palette();
        frame.state = QStyle::State_None;
        frame.lineWidth = width;
        frame.midLineWidth = 0;
        style()->drawPrimitive(QStyle::PE_FrameMenu, &frame, &painter, this);
    }
}

void ColumnMenu::mouseMoveEvent(QMouseEvent* event) {
    // QMenu's own item geometry differs from this layout, so the base class only sees mouse events
    // outside the menu.
    if (!rect().contains(event->position().toPoint())) {
        QMenu::mouseMoveEvent(event); // outside: the menus below may want it
        update();
        return;
    }
    QAction* action = itemAt(event->position().toPoint());
    if (action != activeAction()) {
        setActiveAction(action);
        update();
    }
}

void ColumnMenu::mousePressEvent(QMouseEvent* event) {
    // A press inside is swallowed; activation waits for the release.
    if (!rect().contains(event->position().toPoint()))
        QMenu::mousePressEvent(event); // a press outside closes the menus
}

void ColumnMenu::mouseReleaseEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint())) {
        QMenu::mouseReleaseEvent(event);
        return;
    }
    QAction* action = itemAt(event->position().toPoint());
    // Releasing over a separator, a gap or a disabled item leaves the menu open.
    if (action != nullptr && action->isEnabled())
        activate(action);
}

// The menu's own Enter key closes every menu of the chain and then triggers the item, as a click
// on an ordinary menu does.
void ColumnMenu::activate(QAction* action) {
    setActiveAction(action);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return goes to QMenu directly, bypassing this class's keyPressEvent.
    QMenu::keyPressEvent(&enter);
}

void ColumnMenu::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        const std::vector<Item> items = layOut();
        const auto current = std::find_if(items.begin(), items.end(), [this](const Item& item) {
            return item.action == activeAction();
        });
        if (current != items.end()) {
            // Right targets the next column, Left the previous one. A Left from column 0 gives -1,
            // so the key falls through to QMenu.
            const int column = current->column + (key == Qt::Key_Right ? 1 : -1);
            if (column >= 0) {
                // The same row in the next column, or the last item of a shorter one.
                const Item* target = nullptr;
                for (const Item& item : items)
                    if (item.column == column && item.row <= current->row &&
                        !item.action->isSeparator())
                        target = &item;
                if (target != nullptr) {
                    setActiveAction(target->action);
                    update();
                }
                if (target != nullptr || key == Qt::Key_Right)
                    return;
            }
        }
        // Right never reaches QMenu, even with no active item or no column to move to.
        if (key == Qt::Key_Right)
            return;
    }
    // Return runs the chosen item's action, which may open a modal box whose event loop deletes
    // this menu (a window menu lives only while it is open).
    const QPointer<ColumnMenu> alive(this);
    QMenu::keyPressEvent(event);
    if (alive)
        update();
}

void ColumnMenu::leaveEvent(QEvent* event) {
    QMenu::leaveEvent(event);
    // Repaints so the custom painting reflects whatever the base class changed on leaving.
    update();
}
