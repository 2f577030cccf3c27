// CQtFolderPicker: QFileDialog::getExistingDirectory, cancelled when it gives no folder.
#include "app/ui/CQtFolderPicker.h"

#include "platform/PlatformSinks.h"

#include <QFileDialog>

#include <vector>

#include <sys/eventfd.h>
#include <unistd.h>

namespace UI {

namespace {

// The descriptors that the browser takes when it opens: the wake-up of the event loop of the thread that its file
// system model starts (an eventfd, or the two ends of a pipe where GLib falls back to one), a watch of the folders
// shown and a folder being read. Without the first, GLib ends the process.
constexpr int kBrowserDescriptors = 4;

// Whether that many descriptors can be had now: each is taken and given back.
bool DescriptorsToSpare(int count)
{
    std::vector<int> taken;
    while (static_cast<int>(taken.size()) < count) {
        const int descriptor = ::eventfd(0, EFD_CLOEXEC);
        if (descriptor < 0)
            break;
        taken.push_back(descriptor);
    }
    const bool spare = static_cast<int>(taken.size()) == count;
    for (int descriptor : taken)
        ::close(descriptor);
    return spare;
}

}  // namespace

int CQtFolderPicker::PickFolder(const std::string& title, const std::string& initialFolder, std::string& folderPath)
{
    if (!DescriptorsToSpare(kBrowserDescriptors)) {
        AfxMessageBox(kNoDescriptorsText, MB_OK | MB_ICONWARNING);
        return IDCANCEL;
    }
    const QString chosen = QFileDialog::getExistingDirectory(parent_, QString::fromUtf8(title.c_str()),
                                                             QString::fromUtf8(initialFolder.c_str()));
    if (chosen.isEmpty())
        return IDCANCEL;
    folderPath = chosen.toUtf8().toStdString();
    return IDOK;
}

}  // namespace UI
