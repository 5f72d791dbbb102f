#pragma once

#include <QMenu>
#include <QRect>
#include <optional>
#include <vector>

// A menu that starts a new column after every rowsPerColumn items, whatever the screen's height.
// The style in force draws it exactly as it draws any other menu; only the item places differ.
// It is never wider than its screen: the columns that fit make a page whose last item,
// "További…", turns to the next page in place.
class ColumnMenu final : public QMenu {
    Q_OBJECT
public:
    explicit ColumnMenu(const QString& title, int rowsPerColumn, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // Where the item of action lies in the menu; empty for an action it does not show (one on
    // another page included).
    QRect itemRect(const QAction* action) const;
    int columnCount() const;
    int pageCount() const;
    int currentPage() const { return m_page; }
    // The item that turns to the next page; shown on every page but the last.
    QAction* pageTurn() const { return m_pageTurn; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Item {
        QAction* action;
        QRect rect;
        int column;
        int row;
    };
    struct Layout {
        std::vector<Item> items; // of the current page
        int pageCount = 1;
    };
    const Layout& layout() const;
    Layout layOut() const;
    QSize itemSize(QAction* action) const;
    std::vector<Item> placeItems(const std::vector<QAction*>& actions,
                                 const std::vector<QSize>& sizes) const;
    QAction* itemAt(const QPoint& pos) const;
    QAction* current() const;
    void select(QAction* action);
    void activate(QAction* action);
    void turnPage();

    int m_rowsPerColumn;
    int m_page = 0;
    QAction* m_pageTurn;
    bool m_pageTurnSelected = false; // QMenu knows only its own actions as the active one
    mutable std::optional<Layout> m_layout;
};
