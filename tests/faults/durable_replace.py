#!/usr/bin/env python3
"""Reads an strace log (strace -f -e trace=openat,write,fsync,fdatasync,rename,renameat,renameat2,close)
of a program that replaced TARGET once and checks that the replace survives a power cut: the
temporary file holds every byte of the new TARGET and is synced after its last write and before
its rename onto TARGET, and the directory is synced after the rename.

durable_replace.py TRACE TARGET  exits 0 when all of that holds, else names what is missing.
"""
import os
import re
import sys

trace_path, target = sys.argv[1], os.path.normpath(os.path.abspath(sys.argv[2]))
directory = os.path.dirname(target)

line_re = re.compile(r'^(?:\[pid\s+)?(\d+)\]?\s+(.*)$')
call_re = re.compile(r'^(\w+)\((.*)\)\s+=\s+(-?\d+)')
resumed_re = re.compile(r'^<\.\.\. \w+ resumed>(.*)$')
string_re = re.compile(r'"((?:[^"\\]|\\.)*)"')


def unquote(text):
    return os.path.normpath(text.encode().decode('unicode_escape'))


def calls(lines):
    """(name, arguments, result) of every finished call, in the order they returned."""
    pending = {}
    for raw in lines:
        match = line_re.match(raw.rstrip('\n'))
        if not match:
            continue
        pid, text = match.groups()
        if text.endswith('<unfinished ...>'):
            pending[pid] = text[:-len('<unfinished ...>')].rstrip()
            continue
        resumed = resumed_re.match(text)
        if resumed:
            text = pending.pop(pid, '') + resumed.group(1)
        call = call_re.match(text)
        if call:
            yield call.group(1), call.group(2), int(call.group(3))


def fd_of(arguments):
    return int(arguments.split(',', 1)[0].split('<', 1)[0])


events = []  # (name, fd or None, paths, result)
with open(trace_path, encoding='utf-8', errors='replace') as trace:
    for name, arguments, result in calls(trace):
        if name in ('write', 'fsync', 'fdatasync', 'close'):
            events.append((name, fd_of(arguments), [], result))
        elif name in ('openat', 'rename', 'renameat', 'renameat2'):
            events.append((name, None, [unquote(s) for s in string_re.findall(arguments)], result))


def fail(message):
    sys.exit('not durable: ' + message)


renames = [i for i, (name, _, paths, result) in enumerate(events)
           if name.startswith('rename') and result == 0 and len(paths) == 2 and paths[1] == target]
if len(renames) != 1:
    fail('%d renames onto %s in the trace, expected one' % (len(renames), target))
rename = renames[0]
temporary = events[rename][2][0]
if os.path.dirname(temporary) != directory:
    fail('the temporary file %s is not beside %s' % (temporary, target))

opens = [i for i in range(rename) if events[i][0] == 'openat' and events[i][2] == [temporary] and events[i][3] >= 0]
if not opens:
    fail('the temporary file %s was never opened' % temporary)
opened = opens[-1]
fd = events[opened][3]
# The temporary file's descriptor from its open to its close (or the rename, whichever is first).
closed = next((i for i in range(opened + 1, len(events)) if events[i][0] == 'close' and events[i][1] == fd), len(events))
on_fd = [(i, events[i]) for i in range(opened + 1, min(closed, len(events))) if events[i][1] == fd]
writes = [i for i, (name, _, _, result) in on_fd if name == 'write' and result > 0]
if not writes:
    fail('nothing was written to the temporary file')
written = sum(events[i][3] for i in writes)
if written != os.path.getsize(target):
    fail('%d bytes written to the temporary file, %s holds %d' % (written, target, os.path.getsize(target)))
syncs = [i for i, (name, _, _, result) in on_fd if name in ('fsync', 'fdatasync') and result == 0]
if not any(writes[-1] < i < rename for i in syncs):
    fail('the temporary file is not synced after its last write and before its rename onto the target')

directory_opens = [i for i in range(len(events)) if events[i][0] == 'openat' and events[i][3] >= 0 and
                   events[i][2] == [directory]]
directory_synced = False
for i in directory_opens:
    dir_fd = events[i][3]
    for j in range(i + 1, len(events)):
        name, fd_j = events[j][0], events[j][1]
        if fd_j != dir_fd:
            continue
        if name == 'close':
            break
        if name in ('fsync', 'fdatasync') and events[j][3] == 0 and j > rename:
            directory_synced = True
if not directory_synced:
    fail('the directory %s is not synced after the rename' % directory)
