#pragma once

#include <functional>

class QDialog;
class QObject;

// The program's one watcher of its dialogs: one event filter on the application, installed with
// the first job. The layers above hand it their jobs for every dialog (QDialog) as it shows and as
// the program hides it; each job decides which dialogs are its own. A job lasts as long as the
// object it was given with. As with Qt's event filters, the job given last runs first.
namespace DialogWatch {

using Job = std::function<void(QDialog& dialog)>;

// At the dialog's show event, which comes before it is mapped: the window manager sees whatever
// the job sets from the start.
void onShow(QObject* owner, Job job);
// When the program hides the dialog; not when the window system does (a minimised dialog).
void onHide(QObject* owner, Job job);

} // namespace DialogWatch
