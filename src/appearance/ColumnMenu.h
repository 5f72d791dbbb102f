#pragma once

#include <QMenu>
#include <QRect>
#include <vector>

// A menu that starts a new column after every rowsPerColumn items, whatever the screen's height.
// The style in force draws it exactly as it draws any other menu; only the item places differ.
class ColumnMenu final : public QMenu {
    Q_OBJECT
public:
    explicit ColumnMenu(const QString& title, int rowsPerColumn, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // Where the item of action lies in the menu; empty for an action it does not show.
    QRect itemRect(const QAction* action) const;
    int columnCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Item {
        QAction* action;
        QRect rect;
        int column;
        int row;
    };
    std::vector<Item> layOut() const;
    QAction* itemAt(const QPoint& pos) const;
    void activate(QAction* action);

    int m_rowsPerColumn;
};
