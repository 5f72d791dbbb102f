#pragma once

#include "platform/ErrorBox.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Records every error box instead of showing it, for as long as it lives; the real box comes back
// when it goes.
class ErrorBoxRecorder final {
public:
    struct Shown {
        QString caption;
        QString text;
    };

    ErrorBoxRecorder() {
        ErrorBox::setPresenter([this](const QString& caption, const QString& text) {
            boxes.push_back({caption, text});
            if (whenShown)
                whenShown();
        });
    }
    ~ErrorBoxRecorder() { ErrorBox::setPresenter({}); }
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

    // Each box as "caption: text", in the order shown.
    QStringList lines() const {
        QStringList result;
        for (const Shown& box : boxes)
            result << box.caption + QStringLiteral(": ") + box.text;
        return result;
    }
    // The lines, and a clean slate for what comes next.
    QStringList takeLines() {
        const QStringList result = lines();
        boxes.clear();
        return result;
    }
    QStringList texts() const {
        QStringList result;
        for (const Shown& box : boxes)
            result << box.text;
        return result;
    }

    std::vector<Shown> boxes;
    // Runs inside the box's own moment, as the user's box would block there.
    std::function<void()> whenShown;
};
