#pragma once

#include <QList>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace platform {
class Error;
}

// The start-up window: refuses a second copy of the program, finds and checks the database and
// its tax rates (Form_Load), then one second later compacts the database and hands over to the
// main window (tmr_1_Timer). The program creates it, sets the hooks and calls Form_Load once;
// Form_Load shows the window itself once it knows that no other copy is running.
class Sesion;

class frmInicio : public QWidget
{
    Q_OBJECT

public:
    // Finds the database of sesion and sets its folder and connection string.
    explicit frmInicio(Sesion& sesion, QWidget* parent = nullptr);
    ~frmInicio() override;

    // True when another copy of the program already runs; by default the program-wide lock.
    std::function<bool()> otraCopiaEnEjecucion;
    // Run when another copy already runs, before this one ends: hands that copy what this start was
    // asked to open.
    std::function<void()> entregarAOtraCopia;
    // Shows the main window (modeless).
    std::function<void()> mostrarMenu;
    // Shows the settings window on its "Parámetros" tab, after the main window, when the user
    // asked to change the default tax rates.
    std::function<void()> mostrarParametros;

    // How long phase 1 keeps trying a database that another workstation holds for itself (while it
    // compacts it, for instance) before it gives up with a message. Meanwhile the splash says that
    // the program is waiting, and the user may give up (which ends the program).
    std::chrono::milliseconds esperaBDOcupada {std::chrono::seconds(60)};

    void Form_Load();
    void tmr_1_Timer();

    int progreso() const { return m_progreso; }
    // Every progress value set since the window was created, in order.
    const QList<int>& progresos() const { return m_progresos; }

private:
    void construirVentana();
    void establecerProgreso(int valor);
    // False when the program has been ended (the first-run window was left without a folder).
    bool comprobarBD();
    // True, once the user has been told, when "inicio.ini" is missing and a backup's copy of it
    // ("inicio.ini.bak") lies beside it: the start goes on as the first time.
    bool configuracionSoloEnCopia();
    void comprobarTiposImpositivos();
    // Runs comprobarTiposImpositivos once the database can be read, trying again while it is busy,
    // up to esperaBDOcupada; meanwhile the splash says that it waits and offers to give up. False
    // when the user gave up; the last refusal goes on to the caller.
    bool comprobarTiposImpositivosAlQuedarLibre();
    // Shows or hides the waiting notice and its button.
    void mostrarEspera(bool visible);
    // Lets the window work for pausa: false when the user gave up the wait meanwhile.
    bool esperar(std::chrono::milliseconds pausa);
    // False, after the message and the end of the program, when what stands where the database
    // should be is neither a file nor a folder (a named pipe, a device): it is never opened.
    bool esFicheroOCarpeta();
    // Phase 1 from the tax rates on, on a database that may turn out busy or damaged.
    void comprobarDatosDeLaBD();
    void compactarBD();

    // What follows a damaged database.
    enum class TrasDano {
        // A backup has been restored over it.
        Restaurada,
        // The user declined, and the program can still read the file: it opens.
        Abrir,
        // The user declined, and the program cannot open the file: it ends.
        Terminar,
    };
    // Tells the user that the database is damaged (what is wrong with it, when motivo says) and
    // offers to restore a backup until one is restored or the user declines; the log keeps the
    // details. Nothing is written to the damaged file but the restore the user asks for.
    TrasDano atenderBDDanada(const platform::Error& error, const QString& procedimiento, bool legible,
                             const QString& motivo);
    // The restore of a backup chosen by the user over the database, with the restore's own checks;
    // false when none was chosen or it was refused (the user has been told why).
    bool restaurarCopia();

    QLabel* img_Fondo = nullptr;
    QProgressBar* pb_Barra = nullptr;
    QLabel* lbl_Espera = nullptr;
    QPushButton* cmd_Cancelar = nullptr;
    QTimer* tmr_1 = nullptr;

    int m_progreso = 0;
    QList<int> m_progresos;
    Sesion& m_sesion;
    bool m_cambiarValores = false;
    bool m_esperaCancelada = false;
    // The damage has been told and no backup restored: the compaction leaves the file alone.
    bool m_bdDanada = false;
    // The database is of an earlier version: the updater must bring it up to date first.
    bool m_bdAnterior = false;
    // The database is of a later version: this workstation must be updated first.
    bool m_bdPosterior = false;
    // What the database lacks of the program's schema (a table, a column), said as the damage.
    std::optional<QString> m_faltaEnEsquema;
};
