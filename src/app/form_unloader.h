#pragma once

#include <QCloseEvent>
#include <QWidget>

#include <functional>
#include <utility>

namespace tolve {

// Stands for a dialog in the main module's list of forms: closing it (the
// main window does so after New and Open) unloads the dialog. A dialog that
// has been shown and hidden again gets no close event of its own from
// QWidget::close, so the dialog registers this never-shown child instead.
class FormUnloader : public QWidget {
public:
    FormUnloader(QWidget* dialog, std::function<void()> unload) : QWidget(dialog), unload_(std::move(unload))
    {
        hide();
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        unload_();
        event->accept();
    }

private:
    std::function<void()> unload_;
};

} // namespace tolve
