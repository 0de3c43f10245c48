// The editor window under test: a fresh App and temporary folder for every
// test function, and the ways the tests reach the window's controls and
// write their files.
#pragma once

#include <QFile>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "edit/session.h"
#include "ui/app.h"
#include "ui/editor/editor_window.h"

namespace melox::test {

class EditorFixture : public QObject {
  protected:
    std::unique_ptr<ui::App> app_;
    std::unique_ptr<QTemporaryDir> dir_;

    ui::TFelirat& editor() { return *app_->felirat(); }
    Session& session() { return app_->session(); }
    template <class W>
    W* child(const char* name) {
        return editor().findChild<W*>(QString::fromLatin1(name));
    }

    /// Writes `bytes` into the test's folder and gives the file's path.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_->filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    /// Opens `path` as a file named on the command line: the editor reads it
    /// when it is shown.
    void open(const QString& path) {
        app_->state().startPath = path;
        app_->state().entryMode = ui::EntryMode::Mas;
        editor().show();
        editor().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&editor()));
        QTRY_COMPARE(app_->state().startPath, QString());
    }

    void startEditor() {
        dir_ = std::make_unique<QTemporaryDir>();
        app_ = std::make_unique<ui::App>(QStringList{});
    }
    void stopEditor() {
        editor().hide();
        app_.reset();
    }
};

}  // namespace melox::test
