<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Autostart</name>
    <message>
        <source>Der Pfad des Programms kann in keinem Autostart-Eintrag stehen: </source>
        <translation>The program&apos;s path cannot stand in an autostart entry: </translation>
    </message>
</context>
<context>
    <name>BusClient</name>
    <message>
        <source>Keine Sitzungs-D-Bus-Verbindung: Korbalo ist nicht erreichbar.</source>
        <translation>No session D-Bus connection: Korbalo cannot be reached.</translation>
    </message>
    <message>
        <source>Korbalo läuft nicht.</source>
        <translation>Korbalo is not running.</translation>
    </message>
    <message>
        <source>Korbalo konnte nicht gestartet werden: </source>
        <translation>Korbalo could not be started: </translation>
    </message>
    <message>
        <source>Korbalo wurde gestartet, meldet sich aber nicht.</source>
        <translation>Korbalo was started but does not answer.</translation>
    </message>
</context>
<context>
    <name>BusService</name>
    <message>
        <source>Das Programm ist noch nicht bereit.</source>
        <translation>The program is not ready yet.</translation>
    </message>
</context>
<context>
    <name>CClipBoard</name>
    <message>
        <source>LoadFormatsByHandle: Schwerer Fehler beim Lesen der Formate aus der Datei</source>
        <translation>LoadFormatsByHandle: serious error while reading the formats from the file</translation>
    </message>
</context>
<context>
    <name>CFormats</name>
    <message>
        <source>: unbekanntes Format-ID</source>
        <translation>: unknown format ID</translation>
    </message>
    <message>
        <source>: Format vorhanden.</source>
        <translation>: format present.</translation>
    </message>
    <message>
        <source>: Format nicht vorhanden.</source>
        <translation>: format not present.</translation>
    </message>
</context>
<context>
    <name>CTreeViewEx</name>
    <message>
        <source>Noch nicht implementiert</source>
        <translation>Not implemented yet</translation>
    </message>
</context>
<context>
    <name>CaptureProgress</name>
    <message>
        <source>Erfassen</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Warten auf die Anwendung ...</source>
        <translation>Waiting for the application ...</translation>
    </message>
    <message>
        <source> Bytes</source>
        <translation> bytes</translation>
    </message>
</context>
<context>
    <name>ClipContentCache</name>
    <message>
        <source>Bild, %1 × %2 Pixel</source>
        <translation>Picture, %1 × %2 pixels</translation>
    </message>
</context>
<context>
    <name>ClipFile</name>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Aufruf: korbalo [BEFEHL]
Ohne Befehl startet Korbalo (mit --tray verborgen im Infobereich). Ein Befehl geht an das
laufende Programm, das dazu im Infobereich gestartet wird, wenn es nicht läuft.

  --list [--json]          alle Clips: Verweis, Name, Zeit, Ordner, Formate mit Größen
  --search TEXT [--json]   die Clips, deren Name oder Text TEXT enthält, neueste zuerst
  --copy CLIP              den Clip in die Zwischenablage legen (PROFIL/NUMMER oder NUMMER)
  --capture                die Zwischenablage jetzt als Clip erfassen
  --auto on|off|toggle     das automatische Erfassen schalten
  --show                   das Fenster zeigen
  --pick                   die Schnellauswahl öffnen
  --version                die Version ausgeben
  --help                   diese Hilfe

Rückgabewert 0 bei Erfolg, sonst 1 mit einer Meldung auf stderr.
</source>
        <translation>Usage: korbalo [COMMAND]
Without a command Korbalo starts (with --tray hidden in the notification area). A command goes to
the running program, which is started in the notification area for it when it is not running.

  --list [--json]          every clip: reference, name, time, folder, formats with sizes
  --search TEXT [--json]   the clips whose name or text contains TEXT, newest first
  --copy CLIP              put the clip on the clipboard (PROFILE/NUMBER or NUMBER)
  --capture                capture the clipboard as a clip now
  --auto on|off|toggle     switch automatic capture
  --show                   show the window
  --pick                   open the quick pick
  --version                print the version
  --help                   this help

Exit status 0 on success, otherwise 1 with a message on stderr.
</translation>
    </message>
    <message>
        <source>--json gehört zu --list oder --search</source>
        <translation>--json belongs to --list or --search</translation>
    </message>
    <message>
        <source>unbekannter Aufruf: </source>
        <translation>unknown command: </translation>
    </message>
    <message>
        <source> (korbalo --help)</source>
        <translation> (korbalo --help)</translation>
    </message>
</context>
<context>
    <name>DesktopSession</name>
    <message>
        <source>Wayland ohne Zugriff auf die Zwischenablage: Automatisches Erfassen und die Tastenkombination wirken nur, solange ein X-Fenster (etwa Korbalo) den Fokus hat. Näheres in der Hilfe.</source>
        <translation>Wayland without access to the clipboard: automatic capture and the hotkey work only while an X window (such as Korbalo) has the focus. See the help for more.</translation>
    </message>
    <message>
        <source>Die Verbindung zur Wayland-Zwischenablage ist abgerissen: Bis sie wieder besteht, wird nichts erfasst. Korbalo verbindet sich von selbst neu.</source>
        <translation>The connection to the Wayland clipboard was lost: nothing is captured until it is back. Korbalo reconnects by itself.</translation>
    </message>
    <message>
        <source>Die Verbindung zur Wayland-Zwischenablage besteht wieder: Kopiertes wird wieder erfasst.</source>
        <translation>The connection to the Wayland clipboard is back: copies are captured again.</translation>
    </message>
</context>
<context>
    <name>DialogButtons</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>DisplayCheck</name>
    <message>
        <source>Korbalo: keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt).</source>
        <translation>Korbalo: no graphical display found (DISPLAY is not set).</translation>
    </message>
    <message>
        <source>Korbalo: keine Verbindung zur grafischen Anzeige &quot;</source>
        <translation>Korbalo: cannot connect to the graphical display &quot;</translation>
    </message>
    <message>
        <source>&quot; möglich.</source>
        <translation>&quot;.</translation>
    </message>
</context>
<context>
    <name>ExitHandOver</name>
    <message>
        <source>Zwischenablage: korbalo-serve hat die Zwischenablage nicht übernommen</source>
        <translation>Clipboard: korbalo-serve did not take over the clipboard</translation>
    </message>
</context>
<context>
    <name>FileSystemLists</name>
    <message>
        <source>Laufwerk (Dateisystem, persönlicher Ordner oder Datenträger)</source>
        <translation>Drive (file system, home folder or volume)</translation>
    </message>
    <message>
        <source>Verzeichnisse; Doppelklick öffnet ein Verzeichnis</source>
        <translation>Directories; a double click opens a directory</translation>
    </message>
    <message>
        <source>Dateien des Verzeichnisses, die zum Dateityp passen</source>
        <translation>Files of the directory that match the file type</translation>
    </message>
    <message>
        <source>Laufwerk </source>
        <translation>Drive </translation>
    </message>
    <message>
        <source> nicht verfügbar !!!</source>
        <translation> not available!</translation>
    </message>
    <message>
        <source>Laufwerksfehler</source>
        <translation>Drive error</translation>
    </message>
</context>
<context>
    <name>FindNode</name>
    <message>
        <source>Suchtext nicht gefunden.</source>
        <translation>Search text not found.</translation>
    </message>
    <message>
        <source>Suche am Anfang fortgesetzt</source>
        <translation>Search continued at the beginning</translation>
    </message>
    <message>
        <source>Suche am Ende fortgesetzt</source>
        <translation>Search continued at the end</translation>
    </message>
</context>
<context>
    <name>FirstStart</name>
    <message>
        <source>Entwicklung (Vorlagenstruktur für die Programmentwicklung)</source>
        <translation>Development (template structure for software development)</translation>
    </message>
    <message>
        <source>Office (Vorlagenstruktur für die Verwaltung von Office-Komponenten )</source>
        <translation>Office (template structure for managing office components)</translation>
    </message>
    <message>
        <source>Medien (Vorlagenstruktur für die Verwaltung von Multimedia-Komponenten)</source>
        <translation>Media (template structure for managing multimedia components)</translation>
    </message>
    <message>
        <source>Handbuch (Vorlagenstruktur für die Erstellung von Handbüchern)</source>
        <translation>Manual (template structure for writing manuals)</translation>
    </message>
    <message>
        <source>Das Verzeichnis 

</source>
        <translation>The directory 

</translation>
    </message>
    <message>
        <source>

existiert nicht.
Soll ein neues Verzeichnis angelegt werden ?</source>
        <translation>

does not exist.
Create a new directory?</translation>
    </message>
    <message>
        <source>Verzeichnis existiert nicht</source>
        <translation>Directory does not exist</translation>
    </message>
    <message>
        <source>Verzeichnisfehler</source>
        <translation>Directory error</translation>
    </message>
    <message>
        <source>Profil &apos;</source>
        <translation>Profile &apos;</translation>
    </message>
    <message>
        <source>&apos; wurde nicht angelegt.</source>
        <translation>&apos; was not created.</translation>
    </message>
    <message>
        <source>Es existiert schon ein Profil im Verzeichnis
</source>
        <translation>There is already a profile in the directory
</translation>
    </message>
    <message>
        <source>
Soll das existierende Profil eingebunden werden ?</source>
        <translation>
Add the existing profile?</translation>
    </message>
    <message>
        <source>Profil existiert</source>
        <translation>Profile exists</translation>
    </message>
    <message>
        <source>&apos; konnte nicht angelegt werden.</source>
        <translation>&apos; could not be created.</translation>
    </message>
    <message>
        <source>Es wurden keine Vorlagen angelegt.</source>
        <translation>No templates were created.</translation>
    </message>
    <message>
        <source>Die Vorlagen konnten nicht angelegt werden: </source>
        <translation>The templates could not be created: </translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>&amp;Suchbegriff:</source>
        <translation>&amp;Search term:</translation>
    </message>
    <message>
        <source>Korbalo-Hilfe</source>
        <translation>Korbalo help</translation>
    </message>
</context>
<context>
    <name>HistoryProfile</name>
    <message>
        <source>Automatisch erfasste Kopien</source>
        <translation>Automatically captured copies</translation>
    </message>
    <message>
        <source>Profil &apos;</source>
        <translation>Profile &apos;</translation>
    </message>
    <message>
        <source>&apos; konnte nicht angelegt werden.</source>
        <translation>&apos; could not be created.</translation>
    </message>
</context>
<context>
    <name>InfoBar</name>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>InstanceLock</name>
    <message>
        <source>kann nicht geöffnet werden (</source>
        <translation>cannot be opened (</translation>
    </message>
    <message>
        <source>ist keine gewöhnliche Datei</source>
        <translation>is not a regular file</translation>
    </message>
    <message>
        <source>kann nicht gesperrt werden (</source>
        <translation>cannot be locked (</translation>
    </message>
</context>
<context>
    <name>ListViewWidget</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Informationen</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Inhalt</source>
        <translation>Content</translation>
    </message>
</context>
<context>
    <name>MainDialogs</name>
    <message>
        <source>Profile (zorvex.zvp)</source>
        <translation>Profiles (zorvex.zvp)</translation>
    </message>
    <message>
        <source>Profil importieren</source>
        <translation>Import profile</translation>
    </message>
</context>
<context>
    <name>ModHotKey</name>
    <message>
        <source>Die Tastenkombination </source>
        <translation>The key combination </translation>
    </message>
    <message>
        <source> wird bereits von einem anderen Programm verwendet.</source>
        <translation> is already used by another program.</translation>
    </message>
</context>
<context>
    <name>OptionControls</name>
    <message>
        <source>Der Autostart-Eintrag </source>
        <translation>The autostart entry </translation>
    </message>
    <message>
        <source> konnte nicht geschrieben werden: </source>
        <translation> could not be written: </translation>
    </message>
    <message>
        <source> konnte nicht entfernt werden: </source>
        <translation> could not be removed: </translation>
    </message>
</context>
<context>
    <name>PictureLimits</name>
    <message>
        <source>%1 × %2 Pixel</source>
        <translation>%1 × %2 pixels</translation>
    </message>
    <message>
        <source>Bild zu groß für die Vorschau (</source>
        <translation>Picture too large for the preview (</translation>
    </message>
    <message>
        <source>Bild zu groß für DIB und Bitmap (</source>
        <translation>Picture too large for DIB and Bitmap (</translation>
    </message>
</context>
<context>
    <name>PortalShortcuts</name>
    <message>
        <source>Korbalo in den Vordergrund holen</source>
        <translation>Bring Korbalo to the front</translation>
    </message>
</context>
<context>
    <name>PropertyDialog</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Erfasst</source>
        <translation>Captured</translation>
    </message>
    <message>
        <source>Format(e)</source>
        <translation>Format(s)</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Pfad</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Vorlage</source>
        <translation>Template</translation>
    </message>
    <message>
        <source>Ablage</source>
        <translation>Container</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Clips</source>
        <translation>Clips</translation>
    </message>
    <message>
        <source>Ordner</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>Neue Clips</source>
        <translation>New clips</translation>
    </message>
    <message>
        <source>Suchbegriff</source>
        <translation>Search term</translation>
    </message>
</context>
<context>
    <name>QtDesktop</name>
    <message>
        <source>Ein weiterer Programmstart kann dieses Programm nicht erreichen: </source>
        <translation>A further start of the program cannot reach this one: </translation>
    </message>
    <message>
        <source>Die Sperre gegen einen zweiten Programmstart konnte nicht angelegt werden: </source>
        <translation>The lock against a second start of the program could not be created: </translation>
    </message>
</context>
<context>
    <name>SessionHotkeys</name>
    <message>
        <source>Korbalo: Keine D-Bus-Sitzung, also kein Desktop-Portal: Die Tastenkombination wirkt nur, solange ein X-Fenster den Fokus hat.</source>
        <translation>Korbalo: no D-Bus session, so no desktop portal: the hotkey works only while an X window has the focus.</translation>
    </message>
</context>
<context>
    <name>TreeData</name>
    <message>
        <source>Ein Text des Baumes ist länger als 65535 Zeichen und kann nicht gespeichert werden.</source>
        <translation>A text of the tree is longer than 65535 characters and cannot be saved.</translation>
    </message>
    <message>
        <source>Typen unverträglich</source>
        <translation>Type mismatch</translation>
    </message>
    <message>
        <source>Ungültiger Dateikopf der Strukturdatei</source>
        <translation>Invalid header of the structure file</translation>
    </message>
    <message>
        <source>Index außerhalb des gültigen Bereichs</source>
        <translation>Subscript out of range</translation>
    </message>
    <message>
        <source>Fehler beim Aufbau des Baumes </source>
        <translation>Error while building the tree </translation>
    </message>
    <message>
        <source>Fataler Fehler: ungültige Knotentiefe.</source>
        <translation>Fatal error: invalid node depth.</translation>
    </message>
    <message>
        <source>Objektvariable nicht festgelegt</source>
        <translation>Object variable not set</translation>
    </message>
</context>
<context>
    <name>UserDirectories</name>
    <message>
        <source>ist nicht zugänglich (</source>
        <translation>is not accessible (</translation>
    </message>
    <message>
        <source>ist eine symbolische Verknüpfung</source>
        <translation>is a symbolic link</translation>
    </message>
    <message>
        <source>ist kein Verzeichnis</source>
        <translation>is not a directory</translation>
    </message>
    <message>
        <source>gehört einem anderen Benutzer (Nummer </source>
        <translation>belongs to another user (number </translation>
    </message>
    <message>
        <source>hat die Rechte </source>
        <translation>has the permissions </translation>
    </message>
    <message>
        <source> statt 0700</source>
        <translation> instead of 0700</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>Pfad nicht gefunden</source>
        <translation>Path not found</translation>
    </message>
    <message>
        <source>Datenträger voll</source>
        <translation>Disk full</translation>
    </message>
    <message>
        <source>Datenträger ist schreibgeschützt</source>
        <translation>Disk is write-protected</translation>
    </message>
    <message>
        <source>Geräte-E/A-Fehler</source>
        <translation>Device I/O error</translation>
    </message>
    <message>
        <source>Nicht genügend Speicher</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>Fehler beim Zugriff auf Pfad/Datei (</source>
        <translation>Path/file access error (</translation>
    </message>
</context>
<context>
    <name>frmAbfrage</name>
    <message>
        <source>Reihenfolge der Formatabfragen</source>
        <translation>Order of format requests</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>Info zu </source>
        <translation>About </translation>
    </message>
    <message>
        <source>Clipboard-Manager für den Linux-Desktop: hält den ganzen Inhalt der Zwischenablage als Clip fest, ordnet die Clips in Profilen und Ordnern und legt sie bei Bedarf zurück.</source>
        <translation>Clipboard manager for the Linux desktop: keeps the whole content of the clipboard as a clip, arranges the clips in profiles and folders and puts them back when needed.</translation>
    </message>
    <message>
        <source>&amp;Systeminfo...</source>
        <translation>&amp;System info...</translation>
    </message>
    <message>
        <source>Systeminformationen anzeigen</source>
        <translation>Show system information</translation>
    </message>
    <message>
        <source>&amp;Homepage</source>
        <translation>&amp;Homepage</translation>
    </message>
    <message>
        <source>Das Programm &quot;</source>
        <translation>The program &quot;</translation>
    </message>
    <message>
        <source>&quot; konnte nicht gestartet werden.</source>
        <translation>&quot; could not be started.</translation>
    </message>
    <message>
        <source>Die Internetseite </source>
        <translation>The web page </translation>
    </message>
    <message>
        <source> konnte nicht geöffnet werden.</source>
        <translation> could not be opened.</translation>
    </message>
</context>
<context>
    <name>frmChangeAlias</name>
    <message>
        <source>Formatsatznamen ändern</source>
        <translation>Change format set name</translation>
    </message>
    <message>
        <source>Alter Name</source>
        <translation>Old name</translation>
    </message>
    <message>
        <source>Neuer Name</source>
        <translation>New name</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>frmClipProp</name>
    <message>
        <source>Clip-Eigenschaften</source>
        <translation>Clip properties</translation>
    </message>
</context>
<context>
    <name>frmDiagnose</name>
    <message>
        <source>Clipboard Diagnose</source>
        <translation>Clipboard diagnosis</translation>
    </message>
    <message>
        <source>Erster Viewer</source>
        <translation>First viewer</translation>
    </message>
    <message>
        <source>Eigener Viewer</source>
        <translation>Own viewer</translation>
    </message>
    <message>
        <source>Nächster Viewer</source>
        <translation>Next viewer</translation>
    </message>
    <message>
        <source>Hooked Window</source>
        <translation>Hooked window</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Clipboard</translation>
    </message>
    <message>
        <source>Clipboardbesitzer</source>
        <translation>Clipboard owner</translation>
    </message>
    <message>
        <source>Letzte Aktualisierung</source>
        <translation>Last update</translation>
    </message>
    <message>
        <source>Aktuelle Clipboardformate</source>
        <translation>Current clipboard formats</translation>
    </message>
    <message>
        <source>Aktualisieren</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>&lt;kein Viewer&gt;</source>
        <translation>&lt;no viewer&gt;</translation>
    </message>
    <message>
        <source>Clipboardviewer-Adressen</source>
        <translation>Clipboard viewer addresses</translation>
    </message>
    <message>
        <source>Original-Adresse</source>
        <translation>Original address</translation>
    </message>
</context>
<context>
    <name>frmDirSelect</name>
    <message>
        <source>Laufwerk</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>Verzeichnisse</source>
        <translation>Directories</translation>
    </message>
    <message>
        <source>Angewähltes Verzeichnis; ein eingetippter Pfad wird übernommen</source>
        <translation>Selected directory; a typed path is taken</translation>
    </message>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Neues Verzeichnis im angewählten Verzeichnis anlegen</source>
        <translation>Create a new directory in the selected directory</translation>
    </message>
    <message>
        <source>Angewähltes Verzeichnis übernehmen</source>
        <translation>Take the selected directory</translation>
    </message>
    <message>
        <source>Fenster schließen, ohne ein Verzeichnis zu wählen</source>
        <translation>Close the window without choosing a directory</translation>
    </message>
    <message>
        <source>Hilfe zur Verzeichnisauswahl</source>
        <translation>Help on choosing a directory</translation>
    </message>
    <message>
        <source>Das Verzeichnis </source>
        <translation>The directory </translation>
    </message>
    <message>
        <source> existiert nicht.</source>
        <translation> does not exist.</translation>
    </message>
    <message>
        <source>Verzeichnisauswahl</source>
        <translation>Choose directory</translation>
    </message>
</context>
<context>
    <name>frmErrorMsg</name>
    <message>
        <source>Es existiert schon ein entsprechendes Verzeichnis.</source>
        <translation>A directory of that name already exists.</translation>
    </message>
    <message>
        <source>Der Verzeichnisname enthält ungültige Zeichen.</source>
        <translation>The directory name contains invalid characters.</translation>
    </message>
    <message>
        <source>Das übergeordnete Verzeichnis ist schreibgeschützt.</source>
        <translation>The parent directory is write-protected.</translation>
    </message>
    <message>
        <source>Die Platte ist voll.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>Sie haben keine Berechtigung das Verzeichnis anzulegen.</source>
        <translation>You have no permission to create the directory.</translation>
    </message>
    <message>
        <source>Fehler beim Anlegen eines Verzeichnisses</source>
        <translation>Error creating a directory</translation>
    </message>
    <message>
        <source>Das Verzeichnis konnte nicht angelegt werden. Mögliche Gründe hierfür sind:</source>
        <translation>The directory could not be created. Possible reasons are:</translation>
    </message>
</context>
<context>
    <name>frmFileSel</name>
    <message>
        <source>Welche Dateien angezeigt werden</source>
        <translation>Which files are shown</translation>
    </message>
    <message>
        <source>Laufwerk</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>Dateityp</source>
        <translation>File type</translation>
    </message>
    <message>
        <source>Verzeichnisse</source>
        <translation>Directories</translation>
    </message>
    <message>
        <source>Dateien</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Vollständiger Name der angewählten Datei</source>
        <translation>Full name of the selected file</translation>
    </message>
    <message>
        <source>Angewählte Datei übernehmen</source>
        <translation>Take the selected file</translation>
    </message>
    <message>
        <source>Fenster schließen, ohne eine Datei zu wählen</source>
        <translation>Close the window without choosing a file</translation>
    </message>
    <message>
        <source>Hilfe zur Dateiauswahl</source>
        <translation>Help on choosing a file</translation>
    </message>
    <message>
        <source>Dateiauswahl</source>
        <translation>Choose file</translation>
    </message>
</context>
<context>
    <name>frmFirstStart</name>
    <message>
        <source>Korbalo - Der Manger für die Zwischenablage</source>
        <translation>Korbalo - The clipboard manager</translation>
    </message>
    <message>
        <source>Sofort loslegen</source>
        <translation>Get started right away</translation>
    </message>
    <message>
        <source>Verlauf: jede Kopie sofort als Clip aufnehmen (empfohlen)</source>
        <translation>Verlauf (history): keep every copy as a clip at once (recommended)</translation>
    </message>
    <message>
        <source>Legt das Profil &apos;Verlauf&apos; an und macht es zur Ablage neuer Clips. Die automatische Erfassung wird eingeschaltet und bleibt es bei jedem Programmstart; neue Clips tragen den Anfang ihres Textes als Namen und behalten alle Formate.</source>
        <translation>Creates the profile &apos;Verlauf&apos; (history) and makes it the container of new clips. Automatic capture is switched on and stays on at every start; new clips are named by the start of their text and keep every format.</translation>
    </message>
    <message>
        <source>Profilvorlagen</source>
        <translation>Profile templates</translation>
    </message>
    <message>
        <source>Diesen Dialog künftig bei Programmstart nicht mehr anzeigen</source>
        <translation>Do not show this dialog at start any more</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Vielen Dank für den Einsatz von Korbalo.
</source>
        <translation>Thank you for using Korbalo.
</translation>
    </message>
    <message>
        <source>Um Ihnen einen schnellen Einstieg zu ermöglichen. Können Sie jetzt eine Reihe vordefinierter </source>
        <translation>To give you a quick start, you can now add a number of predefined </translation>
    </message>
    <message>
        <source>Anwender-Profile einbinden. Um ein Profil auszuwählen, wählen Sie bitte ein oder mehrerer </source>
        <translation>user profiles. To choose a profile, please select one or more </translation>
    </message>
    <message>
        <source>der unten aufgeführten Profilvorlagen an. Diese werden im Verzeichnis
</source>
        <translation>of the profile templates listed below. They are created in the directory
</translation>
    </message>
    <message>
        <source>
angelegt. Zu einem späteren Zeitpunkt können Sie </source>
        <translation>
Later you can create </translation>
    </message>
    <message>
        <source>weitere Profile über den Menüpunkt &apos;Datei-Neues Profil&apos; anlegen.</source>
        <translation>further profiles with the menu item &apos;File-New profile&apos;.</translation>
    </message>
    <message>
        <source>Weitere Vorlagen finden Sie im Unterverzeichnis 
</source>
        <translation>You find more templates in the subdirectory 
</translation>
    </message>
    <message>
        <source>Templates.</source>
        <translation>Templates.</translation>
    </message>
</context>
<context>
    <name>frmFormatSets</name>
    <message>
        <source>Formatsätze</source>
        <translation>Format sets</translation>
    </message>
    <message>
        <source>Formatsatzname / Alias</source>
        <translation>Format set name / alias</translation>
    </message>
    <message>
        <source>Zugeordnete Formate</source>
        <translation>Assigned formats</translation>
    </message>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Neuen Formatsatz aus Clipboardformat anlegen</source>
        <translation>Create a new format set from the clipboard&apos;s formats</translation>
    </message>
    <message>
        <source>Ändern</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Alias des Formatsatzes ändern</source>
        <translation>Change the alias of the format set</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Formatsatz löschen</source>
        <translation>Delete format set</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Das Clipboard wird gerade von einem anderen Programm benutzt.
Versuchen Sie es bitte noch einmal.</source>
        <translation>The clipboard is being used by another program.
Please try again.</translation>
    </message>
    <message>
        <source>Keine Einträge im Clipboard abgelegt.</source>
        <translation>The clipboard holds no entries.</translation>
    </message>
    <message>
        <source>Der im Clipboard gefundene Formatsatz ist schon unter dem Namen

</source>
        <translation>The format set found on the clipboard already exists under the name

</translation>
    </message>
    <message>
        <source>Der Formatsatz des Clipboards kann nicht aufgenommen werden.</source>
        <translation>The clipboard&apos;s format set cannot be added.</translation>
    </message>
    <message>
        <source>Wollen Sie wirklich den Formatsatz unwiederruflich lösche ?</source>
        <translation>Do you really want to delete the format set irrevocably?</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Kein Clip </source>
        <translation>No clip </translation>
    </message>
    <message>
        <source>Der Clip </source>
        <translation>The clip </translation>
    </message>
    <message>
        <source> konnte nicht in die Zwischenablage gelegt werden.</source>
        <translation> could not be put on the clipboard.</translation>
    </message>
    <message>
        <source>Aktivieren Sie bitte erst ein Profil oder einen Ordner.</source>
        <translation>Please activate a profile or a folder first.</translation>
    </message>
    <message>
        <source>Unbekannter Schalter </source>
        <translation>Unknown switch </translation>
    </message>
    <message>
        <source> (on, off oder toggle)</source>
        <translation> (on, off or toggle)</translation>
    </message>
    <message>
        <source> und </source>
        <translation> and </translation>
    </message>
    <message>
        <source> nicht gesichert: Bild größer als </source>
        <translation> not saved: picture larger than </translation>
    </message>
    <message>
        <source>Erfassen nach Zeitablauf beendet, </source>
        <translation>Capture ended after the time limit, </translation>
    </message>
    <message>
        <source>Erfassen abgebrochen, </source>
        <translation>Capture cancelled, </translation>
    </message>
    <message>
        <source>kein Format gesichert</source>
        <translation>no format saved</translation>
    </message>
    <message>
        <source> Format(e) gesichert</source>
        <translation> format(s) saved</translation>
    </message>
    <message>
        <source>Öffnen der Clipdatei </source>
        <translation>Opening the clip file </translation>
    </message>
    <message>
        <source> fehlgeschlagen!!!</source>
        <translation> failed!</translation>
    </message>
    <message>
        <source>Sichern Format &apos;</source>
        <translation>Saving format &apos;</translation>
    </message>
    <message>
        <source>Erfassen beendet, kein Format gesichert</source>
        <translation>Capture ended, no format saved</translation>
    </message>
    <message>
        <source>Geschützter Inhalt (Passwort) wurde nicht erfasst</source>
        <translation>Protected content (password) was not captured</translation>
    </message>
    <message>
        <source>Die Zwischenablage enthält geschützten Inhalt (ein Passwort).<byte value="xd"/>
Trotzdem erfassen?</source>
        <translation>The clipboard holds protected content (a password).<byte value="xd"/>
Capture it anyway?</translation>
    </message>
    <message>
        <source>Geschützter Inhalt (Passwort) ist nicht mehr in der Zwischenablage, nichts erfasst</source>
        <translation>Protected content (password) is no longer on the clipboard, nothing captured</translation>
    </message>
    <message>
        <source>Keine Formate ermittelt</source>
        <translation>No formats found</translation>
    </message>
    <message>
        <source>Clipboard erfolgreich gesetzt ...</source>
        <translation>Clipboard set successfully ...</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Neues Profil</source>
        <translation>&amp;New profile</translation>
    </message>
    <message>
        <source>Prof&amp;il einblenden</source>
        <translation>Add prof&amp;ile</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Clip erfassen</source>
        <translation>&amp;Capture clip</translation>
    </message>
    <message>
        <source>&amp;Löschen</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Kopieren in Zwischenablage</source>
        <translation>C&amp;opy to clipboard</translation>
    </message>
    <message>
        <source>&amp;Suchen</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Weitersuchen</source>
        <translation>Find &amp;next</translation>
    </message>
    <message>
        <source>Neuer &amp;Ordner</source>
        <translation>New f&amp;older</translation>
    </message>
    <message>
        <source>&amp;Eigenschaften</source>
        <translation>&amp;Properties</translation>
    </message>
    <message>
        <source>&amp;Aktive Ablage</source>
        <translation>&amp;Active container</translation>
    </message>
    <message>
        <source>&amp;Ansicht</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Funktionsleiste</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>&amp;Statusleiste</source>
        <translation>&amp;Status bar</translation>
    </message>
    <message>
        <source>&amp;Große Symbole</source>
        <translation>&amp;Large icons</translation>
    </message>
    <message>
        <source>&amp;Kleine Symbole</source>
        <translation>S&amp;mall icons</translation>
    </message>
    <message>
        <source>&amp;Liste</source>
        <translation>&amp;List</translation>
    </message>
    <message>
        <source>&amp;Detailliste</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>&amp;Vorschau</source>
        <translation>&amp;Preview</translation>
    </message>
    <message>
        <source>&amp;Bilder anpassen</source>
        <translation>&amp;Fit pictures</translation>
    </message>
    <message>
        <source>&amp;Ausrichten</source>
        <translation>&amp;Arrange</translation>
    </message>
    <message>
        <source>nach &amp;Format</source>
        <translation>by &amp;format</translation>
    </message>
    <message>
        <source>nach &amp;Typ</source>
        <translation>by &amp;type</translation>
    </message>
    <message>
        <source>nach &amp;Datenlänge</source>
        <translation>by &amp;data length</translation>
    </message>
    <message>
        <source>&amp;Icons ausrichten</source>
        <translation>Arrange &amp;icons</translation>
    </message>
    <message>
        <source>&amp;Aktualisieren</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>&amp;Extras</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Formatsätze</source>
        <translation>&amp;Format sets</translation>
    </message>
    <message>
        <source>&amp;Clipboardverbindung initialisieren</source>
        <translation>&amp;Reconnect to the clipboard</translation>
    </message>
    <message>
        <source>&amp;Diagnose</source>
        <translation>&amp;Diagnosis</translation>
    </message>
    <message>
        <source>Reihenfolge der Formatabfragen</source>
        <translation>Order of format requests</translation>
    </message>
    <message>
        <source>Inhalte der Zwischenablage</source>
        <translation>Contents of the clipboard</translation>
    </message>
    <message>
        <source>&amp;Optionen...</source>
        <translation>&amp;Options...</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Inhalt</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>Inde&amp;x ...</source>
        <translation>Inde&amp;x ...</translation>
    </message>
    <message>
        <source>&amp;Funktionstasten</source>
        <translation>&amp;Function keys</translation>
    </message>
    <message>
        <source>&amp;Schnellstart</source>
        <translation>&amp;Quick start</translation>
    </message>
    <message>
        <source>&amp;Informationen</source>
        <translation>&amp;Information</translation>
    </message>
    <message>
        <source>&amp;Über ...</source>
        <translation>&amp;About ...</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Test</translation>
    </message>
    <message>
        <source>Formatbeschreibung ermitteln</source>
        <translation>Look up format description</translation>
    </message>
    <message>
        <source>Profileliste ausgeben</source>
        <translation>Print profile list</translation>
    </message>
    <message>
        <source>Profileinformationen</source>
        <translation>Profile information</translation>
    </message>
    <message>
        <source>Anzahl Knoten im Baum</source>
        <translation>Number of nodes in the tree</translation>
    </message>
    <message>
        <source>Formatabfrage einblenden</source>
        <translation>Show format requests</translation>
    </message>
    <message>
        <source>Clip &amp;ersetzen</source>
        <translation>&amp;Replace clip</translation>
    </message>
    <message>
        <source>Clip &amp;löschen</source>
        <translation>&amp;Delete clip</translation>
    </message>
    <message>
        <source>&amp;Neuer Ordner</source>
        <translation>&amp;New folder</translation>
    </message>
    <message>
        <source>Ordner a&amp;nfügen</source>
        <translation>A&amp;dd folder</translation>
    </message>
    <message>
        <source>Ordner &amp;löschen</source>
        <translation>&amp;Delete folder</translation>
    </message>
    <message>
        <source>Profil &amp;einbinden</source>
        <translation>&amp;Add profile</translation>
    </message>
    <message>
        <source>Profil aus&amp;blenden</source>
        <translation>&amp;Hide profile</translation>
    </message>
    <message>
        <source>Profil &amp;löschen (physikalisch)</source>
        <translation>&amp;Delete profile (from disk)</translation>
    </message>
    <message>
        <source>Pofil &amp;einbinden</source>
        <translation>&amp;Add profile</translation>
    </message>
    <message>
        <source>Neues Profil</source>
        <translation>New profile</translation>
    </message>
    <message>
        <source>Profil einbinden</source>
        <translation>Add profile</translation>
    </message>
    <message>
        <source>Kopieren in Zwischenablage</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Eigenschaften</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Große Symbole</source>
        <translation>Large icons</translation>
    </message>
    <message>
        <source>Kleine Symbole</source>
        <translation>Small icons</translation>
    </message>
    <message>
        <source>Liste</source>
        <translation>List</translation>
    </message>
    <message>
        <source>Detailliste</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Vorschau</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Strukturaktionen sperren</source>
        <translation>Lock structure actions</translation>
    </message>
    <message>
        <source>Clip erfassen</source>
        <translation>Capture clip</translation>
    </message>
    <message>
        <source>Automatisches Erfassen</source>
        <translation>Automatic capture</translation>
    </message>
    <message>
        <source>Noch nicht implementiert</source>
        <translation>Not implemented yet</translation>
    </message>
    <message>
        <source>Der Baum ist tiefer als die Anzeige: Ordner unterhalb der Ebene %1 werden zugeklappt gezeigt.</source>
        <translation>The tree is deeper than the view: folders below level %1 are shown collapsed.</translation>
    </message>
    <message>
        <source>Ablage auf diesem Eintrag ist nicht erlaubt !!!</source>
        <translation>Dropping on this entry is not allowed!</translation>
    </message>
    <message>
        <source>Fataler Fehler in AfterNodeCopy</source>
        <translation>Fatal error in AfterNodeCopy</translation>
    </message>
    <message>
        <source>Fehler beim Kopieren der Datei 

</source>
        <translation>Error copying the file 

</translation>
    </message>
    <message>
        <source>Datei nicht gefunden</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Aktive Ablage</source>
        <translation>Active container</translation>
    </message>
    <message>
        <source>Strukturposition als Pfad</source>
        <translation>Position in the structure as a path</translation>
    </message>
    <message>
        <source>Informationen über aktuellen Eintrag</source>
        <translation>Information on the current entry</translation>
    </message>
    <message>
        <source>Anzahl Einträge oder Erfassungszeitpunkt</source>
        <translation>Number of entries or time of capture</translation>
    </message>
    <message>
        <source>Formate von </source>
        <translation>Formats of </translation>
    </message>
    <message>
        <source>Datei </source>
        <translation>File </translation>
    </message>
    <message>
        <source> nicht verfügbar !!!</source>
        <translation> not available!</translation>
    </message>
    <message>
        <source>Profil </source>
        <translation>Profile </translation>
    </message>
    <message>
        <source>Ordner </source>
        <translation>Folder </translation>
    </message>
    <message>
        <source> Element(e)</source>
        <translation> item(s)</translation>
    </message>
    <message>
        <source>Textdaten konnten nicht geladen werden</source>
        <translation>Text data could not be loaded</translation>
    </message>
    <message>
        <source>Textdaten (RTF) konnten nicht geladen werden</source>
        <translation>Text data (RTF) could not be loaded</translation>
    </message>
    <message>
        <source>Bitmap konnte nicht geladen werden</source>
        <translation>Bitmap could not be loaded</translation>
    </message>
    <message>
        <source>DIB konnte nicht geladen werden</source>
        <translation>DIB could not be loaded</translation>
    </message>
    <message>
        <source>BuildTreeData: Profiledaten konnten nicht ermittelt werden.</source>
        <translation>BuildTreeData: the profile data could not be determined.</translation>
    </message>
    <message>
        <source>Speichern des Profils ist fehlgeschlagen !!!</source>
        <translation>Saving the profile failed!</translation>
    </message>
    <message>
        <source>Speichern des Profiles ist fehlgeschlagen !!!</source>
        <translation>Saving the profile failed!</translation>
    </message>
    <message>
        <source>Profil &quot;</source>
        <translation>Profile &quot;</translation>
    </message>
    <message>
        <source>&quot; konnte nicht geladen werden</source>
        <translation>&quot; could not be loaded</translation>
    </message>
    <message>
        <source>&lt;Keine aktive Ablage&gt;</source>
        <translation>&lt;No active container&gt;</translation>
    </message>
    <message>
        <source>Das Profil ist schon eingebunden !!!</source>
        <translation>The profile has already been added!</translation>
    </message>
    <message>
        <source>Profilverzeichnis </source>
        <translation>Profile directory </translation>
    </message>
    <message>
        <source> konnte nicht geladen werden</source>
        <translation> could not be loaded</translation>
    </message>
    <message>
        <source>Vorlage </source>
        <translation>Template </translation>
    </message>
    <message>
        <source>Fehler beim Kopieren der Vorlagendatei 

</source>
        <translation>Error copying the template file 

</translation>
    </message>
    <message>
        <source>Wollen Sie wirklich das Profil ausblenden (nicht löschen) ?</source>
        <translation>Do you really want to hide the profile (not delete it)?</translation>
    </message>
    <message>
        <source>Profil ausblenden</source>
        <translation>Hide profile</translation>
    </message>
    <message>
        <source>Fataler Fehler (UnlinkProfile)
</source>
        <translation>Fatal error (UnlinkProfile)
</translation>
    </message>
    <message>
        <source> nicht in der Profilliste gefunden !!!</source>
        <translation> not found in the profile list!</translation>
    </message>
    <message>
        <source>Wollen Sie wirklich das Profil unwiederruflich löschen ?</source>
        <translation>Do you really want to delete the profile irrevocably?</translation>
    </message>
    <message>
        <source>Profil löschen</source>
        <translation>Delete profile</translation>
    </message>
    <message>
        <source>Korbalo - Der Clipboardmanager</source>
        <translation>Korbalo - The clipboard manager</translation>
    </message>
    <message>
        <source>Korbalo: kein Profil aktiv, Kopien werden nicht erfasst</source>
        <translation>Korbalo: no profile active, copies are not captured</translation>
    </message>
    <message>
        <source>Kopie nicht erfasst: Aktivieren Sie bitte erst ein Profil oder einen Ordner.</source>
        <translation>Copy not captured: please activate a profile or a folder first.</translation>
    </message>
    <message>
        <source>Korbalo anzeigen</source>
        <translation>Show Korbalo</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source> belegt</source>
        <translation> taken</translation>
    </message>
    <message>
        <source>Wollen Sie wirklich den Clip löschen ?</source>
        <translation>Do you really want to delete the clip?</translation>
    </message>
    <message>
        <source>Wollen Sie wirklich den Ordner, sowie alle untergeordneten Ordner und Clips löschen ?</source>
        <translation>Do you really want to delete the folder with all its subfolders and clips?</translation>
    </message>
    <message>
        <source>Clip löschen</source>
        <translation>Delete clip</translation>
    </message>
    <message>
        <source>Ordner löschen</source>
        <translation>Delete folder</translation>
    </message>
    <message>
        <source>Wollen Sie wirklich die </source>
        <translation>Do you really want to delete the </translation>
    </message>
    <message>
        <source> markierten Einträge, sowie alle untergeordneten Ordner und Clips löschen ?</source>
        <translation> selected entries with all their subfolders and clips?</translation>
    </message>
    <message>
        <source> markierten Clips löschen ?</source>
        <translation> selected clips?</translation>
    </message>
    <message>
        <source>Einträge löschen</source>
        <translation>Delete entries</translation>
    </message>
    <message>
        <source>Clips löschen</source>
        <translation>Delete clips</translation>
    </message>
    <message>
        <source>Löschen &amp;rückgängig</source>
        <translation>&amp;Undo delete</translation>
    </message>
    <message>
        <source>Ordner lee&amp;ren</source>
        <translation>&amp;Empty folder</translation>
    </message>
    <message>
        <source>Profil lee&amp;ren</source>
        <translation>&amp;Empty profile</translation>
    </message>
    <message>
        <source>Wollen Sie wirklich alle Ordner und Clips in diesem Ordner löschen ?</source>
        <translation>Do you really want to delete all folders and clips in this folder?</translation>
    </message>
    <message>
        <source>Wollen Sie wirklich alle Ordner und Clips in diesem Profil löschen ?</source>
        <translation>Do you really want to delete all folders and clips in this profile?</translation>
    </message>
    <message>
        <source>Ordner leeren</source>
        <translation>Empty folder</translation>
    </message>
    <message>
        <source>Profil leeren</source>
        <translation>Empty profile</translation>
    </message>
    <message>
        <source>Profil-Vorlagen</source>
        <translation>Profile templates</translation>
    </message>
    <message>
        <source> Bytes</source>
        <translation> bytes</translation>
    </message>
    <message>
        <source>Datei noch nicht da</source>
        <translation>File not here yet</translation>
    </message>
    <message>
        <source>%1: wird auf %2 bearbeitet</source>
        <translation>%1: being edited on %2</translation>
    </message>
    <message>
        <source>wird auf %1 bearbeitet</source>
        <translation>being edited on %1</translation>
    </message>
    <message>
        <source>Clipdateien ohne Clip im Profil &quot;%1&quot;, nicht lesbar und unverändert gelassen: %2</source>
        <translation>Clip files without a clip in the profile &quot;%1&quot;, unreadable and left unchanged: %2</translation>
    </message>
    <message>
        <source>Strukturdatei %1 wurde von einem anderen Programm geändert und ist nicht lesbar.
Das Profil wurde nicht gespeichert.</source>
        <translation>The structure file %1 was changed by another program and cannot be read.
The profile was not saved.</translation>
    </message>
    <message>
        <source>Profil &quot;%1&quot;: Änderungen eines anderen Programms übernommen</source>
        <translation>Profile &quot;%1&quot;: changes made by another program taken over</translation>
    </message>
    <message>
        <source>Im Profil &quot;%1&quot; liegt eine Konfliktkopie der Strukturdatei:
%2

Die Clips der Kopie in das Profil übernehmen?</source>
        <translation>The profile &quot;%1&quot; holds a conflict copy of its structure file:
%2

Add the copy&apos;s clips to the profile?</translation>
    </message>
    <message>
        <source>Konfliktkopie</source>
        <translation>Conflict copy</translation>
    </message>
    <message>
        <source>%1 Clips aus der Konfliktkopie übernommen</source>
        <translation>%1 clips taken over from the conflict copy</translation>
    </message>
</context>
<context>
    <name>frmOption</name>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Clipboard</translation>
    </message>
    <message>
        <source>Formatsätze</source>
        <translation>Format sets</translation>
    </message>
    <message>
        <source>Beim Anmelden starten</source>
        <translation>Start at login</translation>
    </message>
    <message>
        <source>Nach dem Anmelden am Desktop starten, mit dem Fenster im Infobereich</source>
        <translation>Start after logging in to the desktop, with the window in the notification area</translation>
    </message>
    <message>
        <source>Immer im Vordergrund</source>
        <translation>Always on top</translation>
    </message>
    <message>
        <source>Hauptfenster über allen anderen Fenstern halten</source>
        <translation>Keep the main window above all other windows</translation>
    </message>
    <message>
        <source>Anzeige in der Tray-Bar</source>
        <translation>Show in the tray</translation>
    </message>
    <message>
        <source>Symbol im Infobereich der Taskleiste anzeigen</source>
        <translation>Show an icon in the notification area of the taskbar</translation>
    </message>
    <message>
        <source>Bei Programmstart als Symbol darstellen</source>
        <translation>Start minimised</translation>
    </message>
    <message>
        <source>Tooltips anzeigen</source>
        <translation>Show tooltips</translation>
    </message>
    <message>
        <source>Strukturaktionen sperren</source>
        <translation>Lock structure actions</translation>
    </message>
    <message>
        <source>Profile, Ordner und Clips vor Änderungen schützen</source>
        <translation>Protect profiles, folders and clips from changes</translation>
    </message>
    <message>
        <source>Begrüßungsfenster bei Programmstart</source>
        <translation>Splash window at start</translation>
    </message>
    <message>
        <source>Aktivieren durch Tastenkombination:</source>
        <translation>Activate with the key combination:</translation>
    </message>
    <message>
        <source>ALT + CTRL +</source>
        <translation>ALT + CTRL +</translation>
    </message>
    <message>
        <source>Buchstabe, der das Programm in den Vordergrund holt</source>
        <translation>Letter that brings the program to the front</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Benutzerinformationen</source>
        <translation>User information</translation>
    </message>
    <message>
        <source>Automatische Erfassung</source>
        <translation>Automatic capture</translation>
    </message>
    <message>
        <source>Jede Änderung der Zwischenablage als Clip ablegen</source>
        <translation>Keep every change of the clipboard as a clip</translation>
    </message>
    <message>
        <source>Automatisches Erfassen beim Programmstart einschalten</source>
        <translation>Switch on automatic capture at start</translation>
    </message>
    <message>
        <source>Die automatische Erfassung ist nach jedem Start gleich eingeschaltet</source>
        <translation>Automatic capture is on right after every start</translation>
    </message>
    <message>
        <source>Signalton nach Erfassen</source>
        <translation>Sound after capture</translation>
    </message>
    <message>
        <source>Verzeichis ändern</source>
        <translation>Change directory</translation>
    </message>
    <message>
        <source>Dialogbox nach  Erfassen eines Clips</source>
        <translation>Dialog box after capturing a clip</translation>
    </message>
    <message>
        <source>Symbol nach Erfassen und Dialog</source>
        <translation>Minimise after capture and dialog</translation>
    </message>
    <message>
        <source>Übernahme durch Doppelklick</source>
        <translation>Put on the clipboard by double click</translation>
    </message>
    <message>
        <source>Signalton nach Übernahme in Zwischenablage</source>
        <translation>Sound after putting a clip on the clipboard</translation>
    </message>
    <message>
        <source>Symbol nach Übernahme</source>
        <translation>Minimise after putting a clip on the clipboard</translation>
    </message>
    <message>
        <source>Nach Auswahl in das vorherige Fenster einfügen</source>
        <translation>Paste into the previous window after choosing</translation>
    </message>
    <message>
        <source>Ein Clip, der durch Doppelklick, Enter oder das Tray-Menü in die Zwischenablage kommt, wird gleich in das Fenster eingefügt, das vorher den Fokus hatte</source>
        <translation>A clip put on the clipboard by double click, Enter or the tray menu is pasted at once into the window that had the focus before</translation>
    </message>
    <message>
        <source>Cliplängen</source>
        <translation>Clip sizes</translation>
    </message>
    <message>
        <source>Maximale Formatlänge</source>
        <translation>Maximum format size</translation>
    </message>
    <message>
        <source>Größte Datenmenge eines Formats, die gesichert wird</source>
        <translation>Largest amount of data of one format that is saved</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>bytes</translation>
    </message>
    <message>
        <source>(0 = unbegrenzt)</source>
        <translation>(0 = no limit)</translation>
    </message>
    <message>
        <source>Namensvorgaben für neue Clips</source>
        <translation>Names of new clips</translation>
    </message>
    <message>
        <source>Formatname</source>
        <translation>Format name</translation>
    </message>
    <message>
        <source>Name des Formatsatzes</source>
        <translation>Name of the format set</translation>
    </message>
    <message>
        <source>Text aus Clip mit</source>
        <translation>Text of the clip, up to</translation>
    </message>
    <message>
        <source>Anfang des Textes im Clip</source>
        <translation>Start of the text in the clip</translation>
    </message>
    <message>
        <source>Zeichen</source>
        <translation>characters</translation>
    </message>
    <message>
        <source>Schnellauswahl</source>
        <translation>Quick pick</translation>
    </message>
    <message>
        <source>Öffnen durch Tastenkombination:</source>
        <translation>Open with the key combination:</translation>
    </message>
    <message>
        <source>Buchstabe, der die Schnellauswahl öffnet (leer: keiner)</source>
        <translation>Letter that opens the quick pick (empty: none)</translation>
    </message>
    <message>
        <source>Linksklick auf das Tray-Symbol öffnet die Schnellauswahl</source>
        <translation>A left click on the tray icon opens the quick pick</translation>
    </message>
    <message>
        <source>Einfügen durch</source>
        <translation>Paste with</translation>
    </message>
    <message>
        <source>Umschalt+Einfg in Terminals (Fensterklassen, durch Komma getrennt):</source>
        <translation>Shift+Insert in terminals (window classes, separated by commas):</translation>
    </message>
    <message>
        <source>Klassenname oder Instanzname aus WM_CLASS, etwa xterm</source>
        <translation>Class name or instance name from WM_CLASS, such as xterm</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Gilt ab dem nächsten Programmstart</source>
        <translation>Takes effect at the next start</translation>
    </message>
    <message>
        <source>Automatisch</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Die Sprache der Anmeldung (LANGUAGE, LANG), sonst Deutsch</source>
        <translation>The language of the session (LANGUAGE, LANG), otherwise German</translation>
    </message>
    <message>
        <source>Unbekannte Formatsätze</source>
        <translation>Unknown format sets</translation>
    </message>
    <message>
        <source>Anlegen mit Namen</source>
        <translation>Create with the name</translation>
    </message>
    <message>
        <source>Inhalt ohne passenden Formatsatz unter diesem Namen erfassen</source>
        <translation>Capture content without a matching format set under this name</translation>
    </message>
    <message>
        <source>Ignorieren</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Inhalt ohne passenden Formatsatz nicht erfassen</source>
        <translation>Do not capture content without a matching format set</translation>
    </message>
    <message>
        <source>Buchstaben, Ziffern und &quot;_&quot;</source>
        <translation>Letters, digits and &quot;_&quot;</translation>
    </message>
    <message>
        <source> Sicherung unbekannter Formatsätze  </source>
        <translation> Saving unknown format sets  </translation>
    </message>
    <message>
        <source>Alles sichern</source>
        <translation>Save all</translation>
    </message>
    <message>
        <source>Alle Formate sichern</source>
        <translation>Save every format</translation>
    </message>
    <message>
        <source>Sounddatei auswählen</source>
        <translation>Choose sound file</translation>
    </message>
    <message>
        <source>Sounds (*.wav)</source>
        <translation>Sounds (*.wav)</translation>
    </message>
    <message>
        <source>Die neue Sprache gilt ab dem nächsten Programmstart.</source>
        <translation>The new language takes effect at the next start.</translation>
    </message>
    <message>
        <source>Strg+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <source>Umschalt+Einfg</source>
        <translation>Shift+Insert</translation>
    </message>
</context>
<context>
    <name>frmProfileProp</name>
    <message>
        <source>Profileigenschaften</source>
        <translation>Profile properties</translation>
    </message>
    <message>
        <source>Profilname und Profildatei</source>
        <translation>Profile name and profile file</translation>
    </message>
    <message>
        <source>Verzeichis ändern</source>
        <translation>Change directory</translation>
    </message>
    <message>
        <source>Benutzerinformationen</source>
        <translation>User information</translation>
    </message>
    <message>
        <source>Globale Freigabe</source>
        <translation>Global release</translation>
    </message>
    <message>
        <source>Freigabe aller Strukturänderungen</source>
        <translation>Allow every change of the structure</translation>
    </message>
    <message>
        <source>Gesperrt</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>Höchstens</source>
        <translation>At most</translation>
    </message>
    <message>
        <source>Die ältesten Clips über dieser Zahl werden nach dem Erfassen gelöscht</source>
        <translation>The oldest clips beyond this number are deleted after a capture</translation>
    </message>
    <message>
        <source> Clips</source>
        <translation> clips</translation>
    </message>
    <message>
        <source>Gleiche Kopie holt den neuesten Clip nach oben</source>
        <translation>An equal copy moves the newest clip up</translation>
    </message>
    <message>
        <source>Eine Kopie, die dem neuesten Clip gleicht (gleiche Formate, gleiche Daten), wird kein zweiter Clip</source>
        <translation>A copy equal to the newest clip (same formats, same data) does not become a second clip</translation>
    </message>
    <message>
        <source>Neue Profil</source>
        <translation>New profile</translation>
    </message>
    <message>
        <source>Im angewählten Verzeichnis ist bereits ein Profil hinterlegt !!!
Wählen Sie bitte ein anderes Verzeichnis.</source>
        <translation>The selected directory already holds a profile!
Please choose another directory.</translation>
    </message>
    <message>
        <source>Der Verzeichnisname darf kein &quot;&amp;&quot; enthalten.
Wählen Sie bitte ein anderes Verzeichnis.</source>
        <translation>The directory name must not contain &quot;&amp;&quot;.
Please choose another directory.</translation>
    </message>
    <message>
        <source>Verzeichnis auswählen</source>
        <translation>Choose directory</translation>
    </message>
    <message>
        <source>Vorlagen (*.zvp)</source>
        <translation>Templates (*.zvp)</translation>
    </message>
    <message>
        <source>Clip-Verzeichnis</source>
        <translation>Clip directory</translation>
    </message>
    <message>
        <source>Profil-Vorlagen</source>
        <translation>Profile templates</translation>
    </message>
</context>
<context>
    <name>frmQuickPick</name>
    <message>
        <source>Bild</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Schnellauswahl</source>
        <translation>Quick pick</translation>
    </message>
    <message>
        <source>Suchen in Namen und Texten</source>
        <translation>Search names and texts</translation>
    </message>
    <message>
        <source>Enter fügt ein · Esc schließt</source>
        <translation>Enter pastes · Esc closes</translation>
    </message>
    <message>
        <source>%1 Clips</source>
        <translation>%1 clips</translation>
    </message>
    <message>
        <source>%1 von %2 Clips</source>
        <translation>%1 of %2 clips</translation>
    </message>
</context>
<context>
    <name>frmSearch</name>
    <message>
        <source>Suchen</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Der gesuchte Text</source>
        <translation>The text to find</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profiles</translation>
    </message>
    <message>
        <source>Profile durchsuchen</source>
        <translation>Search profiles</translation>
    </message>
    <message>
        <source>Ordner</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>Ordner durchsuchen</source>
        <translation>Search folders</translation>
    </message>
    <message>
        <source>Clips</source>
        <translation>Clips</translation>
    </message>
    <message>
        <source>Clips durchsuchen</source>
        <translation>Search clips</translation>
    </message>
    <message>
        <source>Namen</source>
        <translation>Names</translation>
    </message>
    <message>
        <source>Die Namen der Elemente vergleichen</source>
        <translation>Compare the names of the items</translation>
    </message>
    <message>
        <source>Informationen</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Die Informationstexte der Elemente vergleichen</source>
        <translation>Compare the information texts of the items</translation>
    </message>
    <message>
        <source>Inhalten (Texte)</source>
        <translation>Contents (texts)</translation>
    </message>
    <message>
        <source>Die Textinhalte der Clips vergleichen</source>
        <translation>Compare the text contents of the clips</translation>
    </message>
    <message>
        <source>linksbündiger Teiltext</source>
        <translation>starts with</translation>
    </message>
    <message>
        <source>Der Text beginnt mit dem Suchbegriff (Groß-/Kleinschreibung egal)</source>
        <translation>The text starts with the search term (case does not matter)</translation>
    </message>
    <message>
        <source>enthält Suchbegriff</source>
        <translation>contains</translation>
    </message>
    <message>
        <source>Der Suchbegriff steht irgendwo im Text (Groß-/Kleinschreibung beachtet)</source>
        <translation>The search term stands anywhere in the text (case matters)</translation>
    </message>
    <message>
        <source>Aufwärts</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Vom angewählten Element zum Anfang suchen</source>
        <translation>Search from the selected item to the beginning</translation>
    </message>
    <message>
        <source>Abwärts</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Vom angewählten Element zum Ende suchen</source>
        <translation>Search from the selected item to the end</translation>
    </message>
    <message>
        <source>Am Ende von vorn weitersuchen</source>
        <translation>Wrap around at the end</translation>
    </message>
    <message>
        <source>Den ganzen Baum durchsuchen: nach dem letzten Element beim ersten fortsetzen</source>
        <translation>Search the whole tree: go on at the first item after the last</translation>
    </message>
    <message>
        <source>Suche starten</source>
        <translation>Start the search</translation>
    </message>
    <message>
        <source>Fenster schließen, ohne zu suchen</source>
        <translation>Close the window without searching</translation>
    </message>
    <message>
        <source>Hilfe zur Suche</source>
        <translation>Help on searching</translation>
    </message>
    <message>
        <source>Elemente</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>Felder</source>
        <translation>Fields</translation>
    </message>
    <message>
        <source>Textsuche</source>
        <translation>Text search</translation>
    </message>
    <message>
        <source>Suchrichtung</source>
        <translation>Direction</translation>
    </message>
</context>
<context>
    <name>frmSelectTemplate</name>
    <message>
        <source>&amp;Vorlagen:</source>
        <translation>&amp;Templates:</translation>
    </message>
    <message>
        <source>Struktur der Vorlage:</source>
        <translation>Structure of the template:</translation>
    </message>
    <message>
        <source>Profil-Vorlagen</source>
        <translation>Profile templates</translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source> - Startbild</source>
        <translation> - Splash</translation>
    </message>
    <message>
        <source>Clipboard-Manager für den Linux-Desktop</source>
        <translation>Clipboard manager for the Linux desktop</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Fenster schließen</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>frmStructProp</name>
    <message>
        <source>Ordnereigenschaften</source>
        <translation>Folder properties</translation>
    </message>
</context>
<context>
    <name>frmTextInput</name>
    <message>
        <source>Name eingeben und mit der Eingabetaste bestätigen, Esc bricht ab</source>
        <translation>Type a name and confirm with Enter, Esc cancels</translation>
    </message>
    <message>
        <source>Name des Verzeichnisses</source>
        <translation>Name of the directory</translation>
    </message>
    <message>
        <source>Neues Verzeichnis</source>
        <translation>New directory</translation>
    </message>
</context>
<context>
    <name>modFileIO</name>
    <message>
        <source>CreateFile fehlgeschlagen mit Fehlercode: </source>
        <translation>CreateFile failed with error code: </translation>
    </message>
</context>
<context>
    <name>modFormatDesc</name>
    <message>
        <source>Geräteunabhängige Bitmap</source>
        <translation>Device-independent bitmap</translation>
    </message>
    <message>
        <source>Text ohne Formate</source>
        <translation>Text without formatting</translation>
    </message>
    <message>
        <source>Text in Unicode</source>
        <translation>Text in Unicode</translation>
    </message>
    <message>
        <source>&lt;unbekannt&gt;</source>
        <translation>&lt;unknown&gt;</translation>
    </message>
    <message>
        <source>Bitmap-Datei</source>
        <translation>Bitmap file</translation>
    </message>
</context>
<context>
    <name>modFormatSet</name>
    <message>
        <source>Einlesen hinter Dateiende</source>
        <translation>Input past end of file</translation>
    </message>
    <message>
        <source>Falsche Datensatzlänge</source>
        <translation>Bad record length</translation>
    </message>
    <message>
        <source>Nicht genügend Speicher</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>Die Formatsätze wurden inzwischen von einem anderen Programm geändert.
Ihre Änderungen wurden nicht gespeichert, die Formatsätze werden neu geladen.</source>
        <translation>The format sets were changed by another program in the meantime.
Your changes were not saved; the format sets are loaded again.</translation>
    </message>
</context>
<context>
    <name>modGDI</name>
    <message>
        <source>Error GlobalLock</source>
        <translation>Error GlobalLock</translation>
    </message>
    <message>
        <source>Error GlobalLock (GetDibInfo)</source>
        <translation>Error GlobalLock (GetDibInfo)</translation>
    </message>
</context>
<context>
    <name>modHelp</name>
    <message>
        <source>Es wurde keine Hilfedatei in diesem Projekt festgelegt.</source>
        <translation>No help file has been set for this project.</translation>
    </message>
    <message>
        <source>Die Hilfe konnte nicht angezeigt werden.</source>
        <translation>The help could not be shown.</translation>
    </message>
</context>
<context>
    <name>modMain</name>
    <message>
        <source>Unbekannter Fehler beim Programmstart</source>
        <translation>Unknown error at program start</translation>
    </message>
    <message>
        <source>Das Datenverzeichnis kann nicht benutzt werden: </source>
        <translation>The data directory cannot be used: </translation>
    </message>
    <message>
        <source> wird beendet.</source>
        <translation> is ending.</translation>
    </message>
    <message>
        <source>Window-Handle konnte für <byte value="xd"/>
</source>
        <translation>The window handle for <byte value="xd"/>
</translation>
    </message>
    <message>
        <source><byte value="xd"/>
nicht ermittelt werden</source>
        <translation><byte value="xd"/>
could not be found</translation>
    </message>
</context>
<context>
    <name>modOption</name>
    <message>
        <source>Fehlerhafter Eintrag in der Registry.
Standardeinstellungen wurden gesetzt und werden beim schliessen des Programmes
gesichert.</source>
        <translation>Faulty entry in the registry.
Default settings were set and will be saved when the program
closes.</translation>
    </message>
</context>
<context>
    <name>modProfile</name>
    <message>
        <source>GetProfileNode: Fataler Fehler. Kein Profilknoten ermittelt</source>
        <translation>GetProfileNode: fatal error. No profile node found</translation>
    </message>
</context>
<context>
    <name>modProfileFiles</name>
    <message>
        <source>Fataler Fehler (SetDirtyProfile)
</source>
        <translation>Fatal error (SetDirtyProfile)
</translation>
    </message>
    <message>
        <source> nicht in der Profilliste gefunden !!!</source>
        <translation> not found in the profile list!</translation>
    </message>
</context>
<context>
    <name>modTreeEx</name>
    <message>
        <source>Der Knoten gehört nicht mehr zum Baum.</source>
        <translation>The node no longer belongs to the tree.</translation>
    </message>
</context>
</TS>
