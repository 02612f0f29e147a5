// gravelin-seal KEYFILE: seals the password read from standard input with the key in KEYFILE (made,
// owner-only, when missing) and prints the line for [Mail] of deployment.ini.
#include "service/Deployment.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        err << "Использование: gravelin-seal ФАЙЛ_КЛЮЧА < пароль\n";
        return 2;
    }
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly | QIODevice::Text))
        return 1;
    const QString password = QString::fromUtf8(input.readLine()).remove(u'\n').remove(u'\r');
    if (password.isEmpty()) {
        err << "Пароль не прочитан со стандартного ввода.\n";
        return 1;
    }
    QString error;
    const QString sealed = gv::sealWithKeyFile(password, arguments[1], &error);
    if (sealed.isEmpty()) {
        err << "Пароль не зашифрован: " << error << '\n';
        return 1;
    }
    QTextStream(stdout) << "SealedPassword=" << sealed << '\n';
    return 0;
}
