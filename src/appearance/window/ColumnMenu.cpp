#include "appearance/window/ColumnMenu.h"

#include <QActionEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyleOptionMenuItem>
#include <algorithm>
#include <limits>

namespace {
constexpr int columnGap = 4;
}

ColumnMenu::ColumnMenu(const QString& title, int rowsPerColumn, QWidget* parent)
    : QMenu(title, parent), m_rowsPerColumn(std::max(1, rowsPerColumn)),
      m_pageTurn(new QAction(QStringLiteral("További…"), this)) {}

const ColumnMenu::Layout& ColumnMenu::layout() const {
    if (!m_layout)
        m_layout = layOut();
    return *m_layout;
}

namespace {

// The widest of sizes [from, to).
int widest(const std::vector<QSize>& sizes, qsizetype from, qsizetype to) {
    int width = 0;
    for (qsizetype i = from; i < to; ++i)
        width = std::max(width, sizes[i].width());
    return width;
}

// The pages of items of these sizes: [start, end) of each, followed by the page turn unless it is
// the last. A page takes as many whole columns of `rows` items as `maxWidth` allows, at least one.
std::vector<std::pair<qsizetype, qsizetype>> splitIntoPages(const std::vector<QSize>& sizes,
                                                            qsizetype rows, int turnWidth,
                                                            int fixedWidth, int maxWidth) {
    const auto count = qsizetype(sizes.size());
    std::vector<std::pair<qsizetype, qsizetype>> pages;
    for (qsizetype start = 0; start < count || pages.empty();) {
        qsizetype end = std::min(count, start + std::max<qsizetype>(rows - 1, 1));
        int fullColumns = 0; // the width of the columns before the one being tried
        for (qsizetype columns = 1;; ++columns) {
            const qsizetype columnStart = start + (columns - 1) * rows;
            if (columnStart + rows >= count) { // the rest fits in this column: no page turn
                const int width = fixedWidth + fullColumns + widest(sizes, columnStart, count);
                if (columns == 1 || width <= maxWidth)
                    end = count;
                break;
            }
            const int width =
                fixedWidth + fullColumns +
                std::max(widest(sizes, columnStart, columnStart + rows - 1), turnWidth);
            if (columns > 1 && width > maxWidth)
                break;
            end = columnStart + rows - 1;
            fullColumns += widest(sizes, columnStart, columnStart + rows) + columnGap;
        }
        pages.emplace_back(start, end);
        start = end;
    }
    return pages;
}

} // namespace

QSize ColumnMenu::itemSize(QAction* action) const {
    const QFontMetrics metrics(font());
    QStyleOptionMenuItem option;
    initStyleOption(&option, action);
    QSize contents;
    if (!action->isSeparator()) {
        contents = metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, action->text());
        contents.setHeight(std::max(contents.height(), metrics.height()));
    }
    return style()->sizeFromContents(QStyle::CT_MenuItem, &option, contents, this);
}

// Items sized as the style measures menu items, laid out top to bottom and column by column; as
// many whole columns to a page as the screen's width takes.
ColumnMenu::Layout ColumnMenu::layOut() const {
    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    const int hMargin = style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this);
    std::vector<QAction*> shown;
    std::vector<QSize> sizes;
    for (QAction* action : actions()) {
        if (action->isVisible()) {
            shown.push_back(action);
            sizes.push_back(itemSize(action));
        }
    }
    const QSize turnSize = itemSize(m_pageTurn);
    int maxWidth = std::numeric_limits<int>::max();
    if (const QScreen* where = screen(); where != nullptr && m_rowsPerColumn > 1)
        maxWidth = where->availableGeometry().width();
    const auto pages =
        splitIntoPages(sizes, m_rowsPerColumn, turnSize.width(), 2 * (frame + hMargin), maxWidth);

    Layout result;
    result.pageCount = int(pages.size());
    const auto [first, last] = pages[std::min<std::size_t>(std::size_t(m_page), pages.size() - 1)];
    std::vector<QAction*> pageActions(shown.begin() + first, shown.begin() + last);
    std::vector<QSize> pageSizes(sizes.begin() + first, sizes.begin() + last);
    if (last < qsizetype(shown.size())) {
        pageActions.push_back(m_pageTurn);
        pageSizes.push_back(turnSize);
    }
    result.items = placeItems(pageActions, pageSizes);
    return result;
}

// The page's items top to bottom, column by column, each column as wide as its widest item.
std::vector<ColumnMenu::Item> ColumnMenu::placeItems(const std::vector<QAction*>& actions,
                                                     const std::vector<QSize>& sizes) const {
    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    const int hMargin = style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this);
    const int vMargin = style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this);
    std::vector<Item> items;
    std::vector<int> columnWidths;
    int y = frame + vMargin;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const int row = int(i % std::size_t(m_rowsPerColumn));
        if (row == 0) {
            columnWidths.push_back(0);
            y = frame + vMargin;
        }
        const int column = int(columnWidths.size()) - 1;
        columnWidths.back() = std::max(columnWidths.back(), sizes[i].width());
        items.push_back({actions[i], QRect(0, y, 0, sizes[i].height()), column, row});
        y += sizes[i].height();
    }
    std::vector<int> columnLeft(columnWidths.size());
    int x = frame + hMargin;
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
    const std::vector<Item>& items = layout().items;
    return items.empty() ? 0 : items.back().column + 1;
}

int ColumnMenu::pageCount() const {
    return layout().pageCount;
}

QRect ColumnMenu::itemRect(const QAction* action) const {
    for (const Item& item : layout().items)
        if (item.action == action)
            return item.rect;
    return {};
}

QSize ColumnMenu::sizeHint() const {
    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    const int hMargin = style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, this);
    const int vMargin = style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this);
    QRect used;
    for (const Item& item : layout().items)
        used |= item.rect;
    if (used.isNull())
        return QMenu::sizeHint();
    return {used.right() + 1 + hMargin + frame, used.bottom() + 1 + vMargin + frame};
}

QAction* ColumnMenu::itemAt(const QPoint& pos) const {
    for (const Item& item : layout().items)
        if (item.rect.contains(pos))
            return item.action->isSeparator() ? nullptr : item.action;
    return nullptr;
}

QAction* ColumnMenu::current() const {
    return m_pageTurnSelected ? m_pageTurn : activeAction();
}

void ColumnMenu::select(QAction* action) {
    m_pageTurnSelected = action != nullptr && action == m_pageTurn;
    setActiveAction(m_pageTurnSelected ? nullptr : action);
    update();
}

void ColumnMenu::turnPage() {
    if (m_page + 1 >= pageCount())
        return;
    ++m_page;
    m_layout.reset();
    select(layout().items.empty() ? nullptr : layout().items.front().action);
    // The next page has columns of other widths; it stays on the screen.
    QRect area = geometry();
    area.setSize(sizeHint());
    if (const QScreen* where = screen()) {
        const QRect available = where->availableGeometry();
        if (area.right() > available.right())
            area.moveRight(available.right());
        area.moveLeft(std::max(area.left(), available.left()));
    }
    setGeometry(area);
}

void ColumnMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const std::vector<Item>& items = layout().items;

    QStyleOption panel;
    panel.initFrom(this);
    panel.state = QStyle::State_None;
    panel.rect = rect();
    style()->drawPrimitive(QStyle::PE_PanelMenu, &panel, &painter, this);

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
        if (item.action == m_pageTurn && m_pageTurnSelected)
            option.state |= QStyle::State_Selected;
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
    if (!rect().contains(event->position().toPoint())) {
        QMenu::mouseMoveEvent(event); // outside: the menus below may want it
        update();
        return;
    }
    QAction* action = itemAt(event->position().toPoint());
    if (action != current())
        select(action);
}

void ColumnMenu::mousePressEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint()))
        QMenu::mousePressEvent(event); // a press outside closes the menus
}

void ColumnMenu::mouseReleaseEvent(QMouseEvent* event) {
    if (!rect().contains(event->position().toPoint())) {
        QMenu::mouseReleaseEvent(event);
        return;
    }
    QAction* action = itemAt(event->position().toPoint());
    if (action != nullptr && action->isEnabled())
        activate(action);
}

// The menu's own Enter key closes every menu of the chain and then triggers the item, as a click
// on an ordinary menu does; the page turn only turns the page.
void ColumnMenu::activate(QAction* action) {
    if (action == m_pageTurn) {
        turnPage();
        return;
    }
    setActiveAction(action);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QMenu::keyPressEvent(&enter);
}

void ColumnMenu::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const std::vector<Item>& items = layout().items;
    const auto here = std::find_if(items.begin(), items.end(),
                                   [this](const Item& item) { return item.action == current(); });
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        if (here != items.end()) {
            const int column = here->column + (key == Qt::Key_Right ? 1 : -1);
            if (column >= 0) {
                // The same row in the next column, or the last item of a shorter one.
                const Item* target = nullptr;
                for (const Item& item : items)
                    if (item.column == column && item.row <= here->row &&
                        !item.action->isSeparator())
                        target = &item;
                if (target != nullptr)
                    select(target->action);
                if (target != nullptr || key == Qt::Key_Right)
                    return;
            }
        }
        if (key == Qt::Key_Right)
            return;
    }
    // Up and down stay on the page shown, where QMenu would wander onto the others.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !items.empty()) {
        const auto size = std::ptrdiff_t(items.size());
        std::ptrdiff_t index = here != items.end()   ? here - items.begin()
                               : key == Qt::Key_Down ? -1
                                                     : size;
        for (std::ptrdiff_t step = 0; step < size; ++step) {
            index = (index + (key == Qt::Key_Down ? 1 : -1) + size) % size;
            const QAction* action = items[std::size_t(index)].action;
            if (!action->isSeparator() && action->isEnabled())
                break;
        }
        select(items[std::size_t(index)].action);
        return;
    }
    if (m_pageTurnSelected &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        turnPage();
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
    update();
}

void ColumnMenu::actionEvent(QActionEvent* event) {
    m_layout.reset();
    QMenu::actionEvent(event);
}

void ColumnMenu::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::PaletteChange) // a new skin may measure items anew
        m_layout.reset();
    QMenu::changeEvent(event);
}
