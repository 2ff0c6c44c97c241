// A run of the update that ends the process at once, as a kill would, at a given step of the
// replacement of the installation's files: actualizacion_interrumpible <installation> <update set> <step>.
// It prints the number of steps it went through and the run's end when it gets to the end first
// (step 0 never stops).

#include "updater/modActualizacion.h"

#include <QCoreApplication>

#include <cstdio>

#include <unistd.h>

int main(int argc, char* argv[])
{
    QCoreApplication aplicacion(argc, argv);
    if (argc != 4)
        return 2;
    const int parar = QString::fromLocal8Bit(argv[3]).toInt();
    int paso = 0;
    const auto resultado = modActualizacion::actualizar(
        QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), [](const QString&) {},
        [&](platform::files::ReplacementStep, const QString&) {
            if (++paso == parar)
                ::_exit(9);
        });
    std::printf("%d %d\n", paso, int(resultado.fin));
    return resultado.fin == modActualizacion::Fin::Correcto ? 0 : 1;
}
