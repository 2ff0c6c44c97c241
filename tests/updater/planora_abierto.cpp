// Planora left open on another workstation, in a process of its own, for the updater's tests:
//   planora_abierto <program folder>
// opens the session of the program whose folder is given, takes the database folder from its
// "inicio.ini" and marks the database as open as the start-up does once its checks are done
// (Sesion::marcarPresencia); then prints "abierto" and keeps the mark until its standard input
// closes. Killed instead, it leaves the mark behind, as a program that crashed does.
#include "base/sesion.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    QCoreApplication aplicacion(argc, argv);
    if (argc != 2)
        return 2;
    Sesion sesion(QString::fromLocal8Bit(argv[1]));
    sesion.establecerRutaBD(sesion.ini().leer(modFunciones::claveIni::ruta));
    sesion.marcarPresencia();
    std::puts("abierto");
    std::fflush(stdout);
    std::string linea;
    while (std::getline(std::cin, linea)) { }
    return 0;
}
