#include "platform/files/replacement.h"
#include "tests/updater/tst_updater.h"

#include <QCryptographicHash>

using namespace pruebasUpdater;
using platform::files::Recovery;
using platform::files::ReplacementStep;

namespace {

// True when SQLite would take the file for a journal to play back: one whose header was never put on
// disk (its first bytes zero) is ignored, and goes at the database's next write.
bool diarioPendiente(const QString& diario)
{
    const QByteArray cabecera = leer(diario).left(8);
    return !cabecera.isEmpty() && cabecera != QByteArray(cabecera.size(), '\0');
}

// The SHA-256 of every file of an installation and of its database, by path relative to the
// installation, so that two installations compare. Left out: the log (a failure is written there),
// "inicio.ini", which names each fixture's own database folder and which no update touches, and the
// database's journal when SQLite ignores it.
QMap<QString, QByteArray> estado(const Instalacion& instalacion)
{
    QMap<QString, QByteArray> huellas;
    const QDir raiz(instalacion.carpeta());
    QDirIterator entradas(instalacion.carpeta(), QDir::Files | QDir::Hidden | QDir::System,
                          QDirIterator::Subdirectories);
    while (entradas.hasNext()) {
        const QString fichero = entradas.next();
        if (!fichero.endsWith(QStringLiteral("/Logs/Log.txt")) && !fichero.endsWith(QStringLiteral("/inicio.ini")))
            huellas.insert(raiz.relativeFilePath(fichero),
                           QCryptographicHash::hash(leer(fichero), QCryptographicHash::Sha256));
    }
    QDirIterator base(instalacion.datos.path(), QDir::Files | QDir::Hidden | QDir::System);
    while (base.hasNext()) {
        const QString fichero = base.next();
        if (fichero.endsWith(QStringLiteral("-journal")) && !diarioPendiente(fichero))
            continue;
        huellas.insert(QStringLiteral("<datos>/") + QFileInfo(fichero).fileName(),
                       QCryptographicHash::hash(leer(fichero), QCryptographicHash::Sha256));
    }
    return huellas;
}

struct Ejecucion
{
    int codigo = -1;
    // The steps the run went through, when it got to its end.
    int pasos = -1;
};

// The update of instalacion in a process of its own, ended as by a kill at step parar (0: never).
Ejecucion ejecutarHasta(const Instalacion& instalacion, int parar)
{
    QProcess proceso;
    proceso.start(QStringLiteral(ACTUALIZACION_INTERRUMPIBLE),
                  {instalacion.carpeta(), instalacion.actualizador.path(), QString::number(parar)});
    if (!proceso.waitForFinished(120000) || proceso.exitStatus() != QProcess::NormalExit)
        return {};
    const QList<QByteArray> salida = proceso.readAllStandardOutput().trimmed().split(' ');
    return {proceso.exitCode(), salida.size() == 2 ? salida.first().toInt() : -1};
}

// Planora's start on the installation, in a process of its own: the texts it showed.
QString arrancarPlanora(const Instalacion& instalacion)
{
    QProcess proceso;
    proceso.start(QStringLiteral(SHELL_ARRANQUE), {instalacion.carpeta(), QStringLiteral("0")});
    if (!proceso.waitForFinished(120000))
        return QStringLiteral("no terminó");
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

// The first step of a run at which a kill leaves the program replaced and the database's commit
// still to come.
int pasoTrasSustituirElPrograma()
{
    int paso = 1;
    for (; paso < 40; ++paso) {
        Instalacion prueba;
        ejecutarHasta(prueba, paso);
        if (leer(prueba.en(nombrePrograma)) == "programa 2008")
            break;
    }
    return paso;
}

// The folder of "Logs" where a recovery set an update's journal aside; empty when there is none.
QString apartadaEn(const Instalacion& instalacion)
{
    const QStringList apartadas = QDir(instalacion.en(QStringLiteral("Logs")))
                                      .entryList({QStringLiteral("Planora_2-interrumpida-*")}, QDir::Dirs);
    return apartadas.size() == 1 ? instalacion.en(QStringLiteral("Logs/") + apartadas.first()) : QString();
}

// A private folder and a test file left by earlier runs killed before this version kept a journal.
void dejarRestosDeEjecucionesAnteriores(const Instalacion& instalacion)
{
    QVERIFY(QDir(instalacion.carpeta()).mkdir(QStringLiteral(".Planora_2-Ab12Cd")));
    QVERIFY(escribir(instalacion.en(QStringLiteral(".Planora_2-Ab12Cd/Planora")), QByteArray(4096, 'x')));
    QVERIFY(escribir(instalacion.en(QStringLiteral(".Planora_2-prueba-Xy34Zw")), {}));
}

} // namespace

void tst_Updater::interrupcion_cadaPaso_data()
{
    QTest::addColumn<bool>("conPlanora");
    QTest::newRow("next start: the updater") << false;
    QTest::newRow("next start: Planora") << true;
}

// The update killed at each step of its replacement, one run per step: the next start of either
// program leaves the installation and its database all old or all new, to the byte, with nothing
// of the killed run, or of earlier killed runs, left behind.
void tst_Updater::interrupcion_cadaPaso()
{
    QFETCH(bool, conPlanora);

    // The states a run may leave: the installation as it was, and as a whole run leaves it.
    QMap<QString, QByteArray> antiguo;
    QMap<QString, QByteArray> nuevo;
    int pasos = 0;
    {
        Instalacion instalacion;
        antiguo = estado(instalacion);
        const Ejecucion entera = ejecutarHasta(instalacion, 0);
        QCOMPARE(entera.codigo, 0);
        pasos = entera.pasos;
        nuevo = estado(instalacion);
    }
    QVERIFY(pasos > 10);
    QVERIFY(antiguo != nuevo);

    QStringList finales;
    for (int paso = 1; paso <= pasos; ++paso) {
        Instalacion instalacion;
        dejarRestosDeEjecucionesAnteriores(instalacion);
        const Ejecucion cortada = ejecutarHasta(instalacion, paso);
        QCOMPARE(cortada.codigo, 9);

        QString mensaje;
        if (conPlanora) {
            mensaje = arrancarPlanora(instalacion);
        } else {
            const Recovery recuperacion = modActualizacion::recuperar(instalacion.carpeta());
            QVERIFY2(recuperacion.outcome == Recovery::Outcome::Finished
                         || recuperacion.outcome == Recovery::Outcome::Undone,
                     qPrintable(recuperacion.detail));
            mensaje = modActualizacion::mensajeDeRecuperacion(recuperacion)->text;
        }
        const auto despues = estado(instalacion);
        const bool esNuevo = despues == nuevo;
        QVERIFY2(esNuevo || despues == antiguo,
                 qPrintable(QStringLiteral("step %1 left: %2").arg(paso).arg(QStringList(despues.keys()).join(u' '))));
        // What the start says is what it did.
        QVERIFY2(mensaje.contains(esNuevo ? QStringLiteral("se ha terminado ahora")
                                          : QStringLiteral("se ha deshecho ahora")),
                 qPrintable(mensaje));
        QCOMPARE(ocultosEn(instalacion.carpeta()), QStringList());
        QVERIFY(!diarioPendiente(instalacion.baseDatos() + QStringLiteral("-journal")));
        finales.append(esNuevo ? QStringLiteral("new") : QStringLiteral("old"));
    }
    // The database's commit is the one point where the outcome turns: old before it, new after.
    const qsizetype primeroNuevo = finales.indexOf(QStringLiteral("new"));
    QVERIFY(primeroNuevo > 0);
    QCOMPARE(finales.mid(primeroNuevo), QStringList(pasos - primeroNuevo, QStringLiteral("new")));
    QCOMPARE(finales.first(), QStringLiteral("old"));
}

// A run killed before its database's commit cannot be decided while the database cannot be read:
// the next start changes nothing and says why, and a later start, with the database back, undoes it.
void tst_Updater::interrupcion_sinBaseDeDatos()
{
    Instalacion instalacion;
    const int paso = pasoTrasSustituirElPrograma();
    const Ejecucion cortada = ejecutarHasta(instalacion, paso);
    QCOMPARE(cortada.codigo, 9);
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2008"));
    const QString apartada = instalacion.datos.filePath(QStringLiteral("apartada.qst"));
    QVERIFY(QFile::rename(instalacion.baseDatos(), apartada));
    const auto antes = estado(instalacion);

    const Recovery sinBase = modActualizacion::recuperar(instalacion.carpeta());
    QCOMPARE(sinBase.outcome, Recovery::Outcome::Undecided);
    QVERIFY2(modActualizacion::mensajeDeRecuperacion(sinBase)->text.contains(instalacion.baseDatos()),
             qPrintable(sinBase.detail));
    QCOMPARE(estado(instalacion), antes);
    // The run itself refuses to start over it.
    QCOMPARE(instalacion.actualizar().fin, Fin::Interrumpida);
    QCOMPARE(estado(instalacion), antes);

    QVERIFY(QFile::rename(apartada, instalacion.baseDatos()));
    QCOMPARE(modActualizacion::recuperar(instalacion.carpeta()).outcome, Recovery::Outcome::Undone);
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2005"));
    QCOMPARE(version(instalacion.baseDatos()), 0);
    QCOMPARE(ocultosEn(instalacion.carpeta()), QStringList());
}

// A program file the system will neither replace nor write back (here refused by the test): the run
// stops there and undoes what it did, leaving that file untouched, and says that nothing changed,
// which is true to the byte.
void tst_Updater::interrupcion_ficheroNoSustituible()
{
    Instalacion instalacion;
    QVERIFY(escribir(instalacion.en(QStringLiteral("Contratos/Vacio.rtf")), "{\\rtf1 vacío de 2005}"));
    const auto antes = estado(instalacion);
    const QString rebelde = QDir::cleanPath(instalacion.en(QStringLiteral("Contratos/Vacio.rtf")));
    QStringList repuestos;

    const auto resultado = modActualizacion::actualizar(
        instalacion.carpeta(), instalacion.actualizador.path(), [](const QString&) {},
        [&](ReplacementStep paso, const QString& fichero) {
            if (paso == ReplacementStep::Restoring)
                repuestos.append(QFileInfo(fichero).fileName());
            if (fichero == rebelde && (paso == ReplacementStep::Installing || paso == ReplacementStep::Restoring))
                throw platform::Error(platform::errors::PathFileAccess,
                                      QStringLiteral("Operación no permitida: '%1'").arg(fichero));
        });

    QCOMPARE(resultado.fin, Fin::Error);
    QVERIFY2(resultado.mensaje.text.endsWith(
                 QStringLiteral("\nNo se ha cambiado nada: ni la base de datos ni los ficheros del programa.")),
             qPrintable(resultado.mensaje.text));
    // The program, installed before it, is put back; the file never replaced is not touched.
    QCOMPARE(repuestos, QStringList {nombrePrograma});
    QCOMPARE(estado(instalacion), antes);
    QCOMPARE(ocultosEn(instalacion.carpeta()), QStringList());
}

// A failure after the database's commit (here made by the test) never undoes the files: the run
// says so, and the next start finishes the update.
void tst_Updater::interrupcion_falloTrasLaBase()
{
    Instalacion instalacion;
    const auto resultado = modActualizacion::actualizar(
        instalacion.carpeta(), instalacion.actualizador.path(), [](const QString&) {},
        [](ReplacementStep paso, const QString&) {
            if (paso == ReplacementStep::CommitmentReached)
                throw platform::Error(platform::errors::PathFileAccess, QStringLiteral("Fallo de prueba"));
        });

    QCOMPARE(resultado.fin, Fin::Error);
    QVERIFY2(resultado.mensaje.text.contains(QStringLiteral("la actualización se dará por terminada")),
             qPrintable(resultado.mensaje.text));
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2008"));
    QCOMPARE(version(instalacion.baseDatos()), versionEsquema);
    QCOMPARE(modActualizacion::recuperar(instalacion.carpeta()).outcome, Recovery::Outcome::Finished);
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2008"));
    QCOMPARE(leer(instalacion.en(QStringLiteral("Logs/Planora_2008"))), QByteArray("programa 2005"));
    QCOMPARE(ocultosEn(instalacion.carpeta()), QStringList());
}

// An update older than the database (the database's version beyond the updater's) is refused
// before anything is changed.
void tst_Updater::actualizar_baseMasNueva()
{
    Instalacion instalacion;
    {
        Connection conexion;
        conexion.open(platform::db::connectionStringFor(instalacion.baseDatos()));
        conexion.execute(QStringLiteral("PRAGMA user_version = %1").arg(versionEsquema + 1));
        conexion.close();
    }
    const auto antes = estado(instalacion);

    const auto resultado = instalacion.actualizar();

    QCOMPARE(resultado.fin, Fin::BaseMasNueva);
    QCOMPARE(resultado.mensaje.icon, Icon::Exclamation);
    QVERIFY2(resultado.mensaje.text.startsWith(QStringLiteral(
                 "La base de datos del programa es de una versión posterior a la de esta actualización")),
             qPrintable(resultado.mensaje.text));
    QVERIFY(resultado.mensaje.text.contains(QStringLiteral("No se ha modificado nada.")));
    QCOMPARE(estado(instalacion), antes);
    QCOMPARE(ocultosEn(instalacion.carpeta()), QStringList());
}

void tst_Updater::actualizar_podaCopias_data()
{
    QTest::addColumn<QStringList>("habia");
    QTest::addColumn<QStringList>("quedan");

    QTest::newRow("first update") << QStringList() << QStringList {QStringLiteral("Planora_2008")};
    QTest::newRow("fewer than kept") << QStringList {QStringLiteral("Planora_2008")}
                                     << QStringList {QStringLiteral("Planora_2008"), QStringLiteral("Planora_2008_2")};
    QTest::newRow("as many as kept: the oldest goes")
        << QStringList {QStringLiteral("Planora_2008"), QStringLiteral("Planora_2008_2"),
                        QStringLiteral("Planora_2008_3")}
        << QStringList {QStringLiteral("Planora_2008_2"), QStringLiteral("Planora_2008_3"),
                        QStringLiteral("Planora_2008_4")};
    QTest::newRow("numbers go on after pruned ones")
        << QStringList {QStringLiteral("Planora_2008_4"), QStringLiteral("Planora_2008_5"),
                        QStringLiteral("Planora_2008_7")}
        << QStringList {QStringLiteral("Planora_2008_5"), QStringLiteral("Planora_2008_7"),
                        QStringLiteral("Planora_2008_8")};
}

// "Logs" keeps the newest copies of the program's own files, as many as the package's instructions
// say; the other files of "Logs" (the database's copies, the log, another file's copies) stay.
void tst_Updater::actualizar_podaCopias()
{
    QFETCH(QStringList, habia);
    QFETCH(QStringList, quedan);
    QCOMPARE(modActualizacion::copiasConservadas, 3);

    Instalacion instalacion;
    const QStringList otros {QStringLiteral("Log.txt"), QStringLiteral("Usuarios_2008.qst"),
                             QStringLiteral("Usuarios_2008_2.qst"), QStringLiteral("Planora_2_2008"),
                             QStringLiteral("Planora_2008_notas.txt")};
    for (const QString& nombre : habia + otros)
        QVERIFY(escribir(instalacion.en(QStringLiteral("Logs/") + nombre), nombre.toUtf8()));

    QCOMPARE(instalacion.actualizar().fin, Fin::Correcto);

    QStringList esperados = quedan + otros + QStringList {QStringLiteral("Usuarios_2008_3.qst")};
    esperados.sort();
    QCOMPARE(QDir(instalacion.en(QStringLiteral("Logs"))).entryList(QDir::Files, QDir::Name), esperados);
    QCOMPARE(leer(instalacion.en(QStringLiteral("Logs/") + quedan.last())), QByteArray("programa 2005"));
}

void tst_Updater::interrupcion_registroInservible_data()
{
    QTest::addColumn<QString>("dano");
    QTest::addColumn<bool>("conPlanora");

    for (const char* dano : {"vacío", "cortado", "aleatorio"}) {
        QTest::addRow("%s, next start: Planora", dano) << QString::fromUtf8(dano) << true;
        QTest::addRow("%s, next start: the updater's run", dano) << QString::fromUtf8(dano) << false;
    }
}

// A run killed once the program was replaced, whose journal is then damaged: neither program refuses
// to start over it. Planora says what it found, names the journal and the old program it kept, moves
// them into "Logs" and goes on, to its database's version check; the updater's run installs its set
// whole over what it finds.
void tst_Updater::interrupcion_registroInservible()
{
    QFETCH(QString, dano);
    QFETCH(bool, conPlanora);

    Instalacion instalacion;
    QCOMPARE(ejecutarHasta(instalacion, pasoTrasSustituirElPrograma()).codigo, 9);
    const QString registro = instalacion.en(QStringLiteral(".Planora_2.journal"));
    QByteArray contenido = leer(registro);
    if (dano == QLatin1String("vacío"))
        contenido.clear();
    else if (dano == QLatin1String("cortado"))
        contenido.truncate(contenido.size() / 2);
    else
        contenido = QByteArray::fromHex("07ff3c00e19a5b").repeated(300);
    QVERIFY(escribir(registro, contenido));

    QString mensaje;
    if (conPlanora) {
        mensaje = arrancarPlanora(instalacion);
        // The start went on to the database, which the version check guards.
        QVERIFY2(mensaje.contains(QStringLiteral("es de una versión anterior")), qPrintable(mensaje));
        QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2008"));
        QCOMPARE(version(instalacion.baseDatos()), 0);
    } else {
        const auto resultado = instalacion.actualizar();
        QCOMPARE(resultado.fin, Fin::Correcto);
        mensaje = resultado.mensaje.text;
        QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2008"));
        QCOMPARE(version(instalacion.baseDatos()), versionEsquema);
    }
    const QString apartada = apartadaEn(instalacion);
    QVERIFY(!apartada.isEmpty());
    QCOMPARE(leer(apartada + QStringLiteral("/Planora_2.journal")), contenido);
    QVERIFY2(mensaje.contains(registro) && mensaje.contains(apartada + QStringLiteral("/Planora_2.journal")),
             qPrintable(mensaje));
    // The old program, kept by the killed run, is named and kept for the administrator.
    const QStringList guardados = QDir(apartada).entryList({QStringLiteral("Planora_2-*")}, QDir::Dirs);
    QCOMPARE(guardados.size(), 1);
    const QString guardado = apartada + u'/' + guardados.first() + QStringLiteral("/kept-0");
    QCOMPARE(leer(guardado), QByteArray("programa 2005"));
    QVERIFY2(mensaje.contains(guardado), qPrintable(mensaje));
    QCOMPARE(ocultosEn(instalacion.carpeta()), QStringList());
}

// A run killed once the program was replaced, whose private folder (with the old program in it) is
// then removed by hand: the next start puts the old program back from its copy in "Logs", keeps that
// copy, and says it undid the update, which is true to the byte.
void tst_Updater::interrupcion_sinCarpetaDeTrabajo()
{
    Instalacion instalacion;
    QCOMPARE(ejecutarHasta(instalacion, pasoTrasSustituirElPrograma()).codigo, 9);
    const QStringList privadas
        = QDir(instalacion.carpeta()).entryList({QStringLiteral(".Planora_2-*")}, QDir::Dirs | QDir::Hidden);
    QCOMPARE(privadas.size(), 1);
    QVERIFY(QDir(instalacion.en(privadas.first())).removeRecursively());

    const Recovery recuperacion = modActualizacion::recuperar(instalacion.carpeta());

    QCOMPARE(recuperacion.outcome, Recovery::Outcome::Undone);
    QVERIFY(modActualizacion::mensajeDeRecuperacion(recuperacion)->text.contains(QStringLiteral("se ha deshecho")));
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2005"));
    QVERIFY(QFileInfo(instalacion.en(nombrePrograma)).isExecutable());
    QCOMPARE(leer(instalacion.en(QStringLiteral("Logs/Planora_2008"))), QByteArray("programa 2005"));
    QCOMPARE(version(instalacion.baseDatos()), 0);
    QCOMPARE(ocultosEn(instalacion.carpeta()), QStringList());
}

// A run killed before its database's commit, after which the database was moved for good to another
// folder that "inicio.ini" now names: the earlier run can never be decided, and a new run does not
// refuse over it; it sets it aside into "Logs" and updates the installation with the database it finds.
void tst_Updater::interrupcion_baseEnOtraCarpeta()
{
    Instalacion instalacion;
    QCOMPARE(ejecutarHasta(instalacion, pasoTrasSustituirElPrograma()).codigo, 9);
    QTemporaryDir otraCarpeta;
    const QString otra = otraCarpeta.filePath(QStringLiteral("Usuarios.qst"));
    QVERIFY(QFile::rename(instalacion.baseDatos(), otra));
    QVERIFY(instalacion.programa.writeIni(
        QStringLiteral("[Opciones]\ninicio=1\n[BD]\nruta=%1/\n").arg(otraCarpeta.path()).toUtf8()));
    QCOMPARE(modActualizacion::recuperar(instalacion.carpeta()).outcome, Recovery::Outcome::Undecided);

    const auto resultado = instalacion.actualizar();

    QCOMPARE(resultado.fin, Fin::Correcto);
    QVERIFY2(resultado.mensaje.text.contains(instalacion.baseDatos()) && resultado.mensaje.text.contains(otra),
             qPrintable(resultado.mensaje.text));
    QCOMPARE(leer(instalacion.en(nombrePrograma)), QByteArray("programa 2008"));
    QCOMPARE(version(otra), versionEsquema);
    const QString apartada = apartadaEn(instalacion);
    QVERIFY(QFileInfo(apartada + QStringLiteral("/Planora_2.journal")).isFile());
    QCOMPARE(ocultosEn(instalacion.carpeta()), QStringList());
}
