#!/usr/bin/env python3
"""Two Syncthing instances on loopback, as two computers that share one folder: the
configuration of each and the questions to its REST API (syncthing_lib.sh waits on them).

syncthing_pair.py free-ports N
    N free TCP ports on 127.0.0.1, one a line (free when asked: the caller retries when one is
    taken before it is bound).
syncthing_pair.py configure HOME NAME FOLDER_ID FOLDER_PATH GUI_PORT LISTEN_PORT PEER_ID PEER_PORT
    turns the configuration that `syncthing generate` wrote into HOME into one for the test: GUI
    and sync listener on 127.0.0.1 only, no discovery, relays, NAT traversal, usage or crash
    reports, upgrades or browser; the peer known by its ID at its static address; the folder
    shared with it, watched for changes (one second's delay) and rescanned every few seconds, a
    failed fetch tried again after a second.
syncthing_pair.py get HOME PATH
    prints the JSON answer of the instance's REST API to PATH (e.g. /rest/db/status?folder=ID).
syncthing_pair.py up HOME
    exit 0 when the API answers and the sync listener listens without an error.
syncthing_pair.py connected HOME PEER_ID
    exit 0 when the instance is connected to the peer.
syncthing_pair.py synced HOME FOLDER_ID PEER_ID
    exit 0 when the folder is idle with nothing to pull, and the peer has everything this
    instance has (completion 100 %); otherwise prints what is missing.
"""
import json
import socket
import sys
import urllib.error
import urllib.request
import xml.etree.ElementTree as ET


def free_ports(count):
    sockets = []
    for _ in range(count):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.bind(("127.0.0.1", 0))
        sockets.append(s)
    ports = [s.getsockname()[1] for s in sockets]
    for s in sockets:
        s.close()
    return ports


def set_text(parent, tag, value):
    element = parent.find(tag)
    if element is None:
        element = ET.SubElement(parent, tag)
    element.text = str(value)


def configure(home, name, folder_id, folder_path, gui_port, listen_port, peer_id, peer_port):
    path = home + "/config.xml"
    tree = ET.parse(path)
    root = tree.getroot()
    own = root.find("device")
    own_id = own.get("id")
    own.set("name", name)

    gui = root.find("gui")
    gui.set("tls", "false")
    set_text(gui, "address", "127.0.0.1:%s" % gui_port)

    options = root.find("options")
    for tag, value in (
        ("listenAddress", "tcp://127.0.0.1:%s" % listen_port),
        ("globalAnnounceEnabled", "false"),
        ("localAnnounceEnabled", "false"),
        ("relaysEnabled", "false"),
        ("natEnabled", "false"),
        ("urAccepted", "-1"),  # usage reporting declined: never asked, never sent
        ("urSeen", "3"),
        ("autoUpgradeIntervalH", "0"),
        ("crashReportingEnabled", "false"),
        ("startBrowser", "false"),
        ("stunKeepaliveStartS", "0"),
        ("setLowPriority", "false"),
        # A peer that is not there yet (the other instance starting) is tried again soon.
        ("reconnectionIntervalS", "1"),
        ("progressUpdateIntervalS", "1"),
    ):
        set_text(options, tag, value)
    for element in options.findall("globalAnnounceServer"):
        options.remove(element)
    set_text(options, "globalAnnounceServer", "")

    peer = ET.SubElement(root, "device", {
        "id": peer_id, "name": "peer", "compression": "metadata", "introducer": "false",
        "skipIntroductionRemovals": "false", "introducedBy": ""})
    set_text(peer, "address", "tcp://127.0.0.1:%s" % peer_port)
    set_text(peer, "paused", "false")
    set_text(peer, "autoAcceptFolders", "false")

    folder = ET.Element("folder", {
        "id": folder_id, "label": folder_id, "path": folder_path, "type": "sendreceive",
        "rescanIntervalS": "5", "fsWatcherEnabled": "true", "fsWatcherDelayS": "1",
        "ignorePerms": "false", "autoNormalize": "true"})
    set_text(folder, "filesystemType", "basic")
    for device in (own_id, peer_id):
        ET.SubElement(folder, "device", {"id": device, "introducedBy": ""})
    set_text(folder, "minDiskFree", "0")
    folder.find("minDiskFree").set("unit", "%")
    set_text(folder, "markerName", ".stfolder")
    set_text(folder, "maxConflicts", "10")
    # A file replaced while it was being fetched (a lease renewed meanwhile) is fetched again
    # after this pause; Syncthing's own is a minute, longer than a test's lease.
    set_text(folder, "pullerPauseS", "1")
    # The folder comes before the devices in Syncthing's own files; order does not matter to it.
    root.insert(0, folder)
    tree.write(path)


def api(home, path):
    root = ET.parse(home + "/config.xml").getroot()
    gui = root.find("gui")
    request = urllib.request.Request("http://%s%s" % (gui.find("address").text, path),
                                     headers={"X-API-Key": gui.find("apikey").text})
    with urllib.request.urlopen(request, timeout=10) as answer:
        return json.load(answer)


def up(home):
    status = api(home, "/rest/system/status")
    listeners = status.get("connectionServiceStatus", {})
    return bool(listeners) and all(not l.get("error") and l.get("lanAddresses") for l in listeners.values())


def connected(home, peer_id):
    return api(home, "/rest/system/connections")["connections"].get(peer_id, {}).get("connected", False)


def synced(home, folder_id, peer_id):
    status = api(home, "/rest/db/status?folder=" + folder_id)
    completion = api(home, "/rest/db/completion?folder=%s&device=%s" % (folder_id, peer_id))
    missing = []
    if status["state"] != "idle":
        missing.append("state %s" % status["state"])
    if status["needTotalItems"]:
        missing.append("%d items to pull" % status["needTotalItems"])
    if completion["completion"] < 100 or completion["needItems"] or completion["needDeletes"]:
        missing.append("the peer at %.1f %% (%d items, %d deletes)"
                       % (completion["completion"], completion["needItems"], completion["needDeletes"]))
    if status.get("pullErrors"):
        missing.append("%d pull errors" % status["pullErrors"])
    if missing:
        print(", ".join(missing))
    return not missing


def main(argv):
    command, args = argv[1], argv[2:]
    if command == "free-ports":
        print("\n".join(map(str, free_ports(int(args[0])))))
        return 0
    if command == "configure":
        configure(*args)
        return 0
    try:
        if command == "get":
            print(json.dumps(api(*args), indent=1))
            return 0
        checks = {"up": up, "connected": connected, "synced": synced}
        return 0 if checks[command](*args) else 1
    except (OSError, urllib.error.URLError, ValueError, KeyError) as error:
        print("%s: %s" % (type(error).__name__, error), file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
