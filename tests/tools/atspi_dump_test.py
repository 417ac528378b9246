"""How tools/atspi-dump starts Orca: never over a running one (a person's own screen reader),
never with --replace (which ends every Orca of the user), and under settings of its own."""
import ast
import contextlib
import importlib.machinery
import io
import os
import subprocess
import sys
import tempfile
import time
import unittest
import warnings
from types import ModuleType, SimpleNamespace
from unittest import mock

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "atspi-dump")


def load_tool():
    # The tool's file name has no ".py": it is loaded by its path as a module of its own.
    loader = importlib.machinery.SourceFileLoader("atspi_dump", TOOL)
    module = ModuleType("atspi_dump")
    module.__file__ = TOOL
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", ImportWarning)  # gi's importer of typelibs
        loader.exec_module(module)
    return module


class Started:
    """What the tool asked to start, in order; each process stays up unless its command's
    first word is in ends_at_once."""

    def __init__(self, ends_at_once=()):
        self.commands = []
        self.ends_at_once = ends_at_once

    def popen(self, command, **_):
        self.commands.append(list(command))
        ended = command[0] in self.ends_at_once
        return mock.Mock(pid=10000 + len(self.commands), returncode=1 if ended else None,
                         poll=mock.Mock(return_value=1 if ended else None))

    def orca(self):
        return [c for c in self.commands if os.path.basename(c[0]) == "orca"]


class OrcaStart(unittest.TestCase):
    def setUp(self):
        self.tool = load_tool()
        self.folder = tempfile.TemporaryDirectory()
        self.log = os.path.join(self.folder.name, "orca", "log")
        os.makedirs(os.path.dirname(self.log))

    def tearDown(self):
        self.folder.cleanup()

    def run_tool(self, started, orcas_running):
        """The tool's run with --orca, nothing real started: what it started, its answer and
        what it wrote to the error stream."""
        args = SimpleNamespace(orca=self.log, run="build/default/src/app/ovix", args=["/V"], keys="Tab",
                               events="", wait=0, app="Ovix", focus=False, hidden=False)
        errors = io.StringIO()
        with contextlib.ExitStack() as stack:
            stack.enter_context(mock.patch.object(self.tool.subprocess, "Popen", side_effect=started.popen))
            stack.enter_context(mock.patch.object(self.tool.subprocess, "run",
                                                  return_value=SimpleNamespace(stdout="", returncode=0)))
            stack.enter_context(mock.patch.object(self.tool.time, "sleep"))
            stack.enter_context(mock.patch.object(self.tool, "pump"))
            stack.enter_context(mock.patch.object(self.tool, "dump_app", return_value=0))
            stack.enter_context(mock.patch.object(self.tool, "running_orcas", return_value=orcas_running,
                                                  create=True))
            stack.enter_context(mock.patch.dict(os.environ))
            stack.enter_context(contextlib.redirect_stderr(errors))
            stack.enter_context(contextlib.redirect_stdout(io.StringIO()))
            answer = self.tool.run(args)
        return answer, errors.getvalue()

    def test_a_private_orca_when_none_runs(self):
        started = Started()
        answer, _ = self.run_tool(started, orcas_running=[])
        self.assertEqual(answer, 0)
        self.assertEqual(len(started.orca()), 1)
        orca = started.orca()[0]
        for replacing in ("--replace", "-r"):
            self.assertNotIn(replacing, orca)
        self.assertEqual(orca[orca.index("--debug-file") + 1], self.log)
        prefs = orca[orca.index("-u") + 1]
        self.assertEqual(os.path.dirname(prefs), os.path.dirname(self.log))  # not the user's settings
        # It speaks to no speech server: heard by nobody, its log alone says what it would say;
        # nor does it look for a braille display, which held it up with its log cut short.
        with open(os.path.join(prefs, "orca-customizations.py")) as customizations:
            assigned = {ast.unparse(node.targets[0]): ast.literal_eval(node.value)
                        for node in ast.parse(customizations.read()).body if isinstance(node, ast.Assign)}
        self.assertEqual(assigned, {"orca.settings.speechServerFactory": None, "orca.settings.speechFactoryModules": [],
                                    "orca.settings.enableBraille": False, "orca.settings.enableBrailleMonitor": False})

    def test_a_running_orca_is_left_alone(self):
        started = Started()
        answer, errors = self.run_tool(started, orcas_running=[4242])
        self.assertNotEqual(answer, 0)
        self.assertEqual(started.commands, [])  # nothing started: no display, no bus, no Orca
        self.assertIn("4242", errors)
        self.assertIn("unshare -p -f --mount-proc", errors)

    def test_an_orca_that_leaves_at_once_is_reported(self):
        # Orca itself leaves when another of the user's runs (one started after the look).
        started = Started(ends_at_once=("orca",))
        answer, errors = self.run_tool(started, orcas_running=[])
        self.assertNotEqual(answer, 0)
        self.assertIn("Orca did not start", errors)
        self.assertFalse(any("ovix" in c[0] for c in started.commands))

    def test_each_process_is_let_end_in_turn(self):
        # Orca writes the rest of its log as it ends; the namespace kills what is left after.
        started = Started()
        processes = []
        original = started.popen

        def popen(command, **kwargs):
            processes.append(original(command, **kwargs))
            return processes[-1]
        started.popen = popen
        self.run_tool(started, orcas_running=[])
        for process in processes:
            process.terminate.assert_called_once()
            process.wait.assert_called()


class ProcessesNamed(unittest.TestCase):
    """The look for running Orcas counts processes as Orca itself does (user and process name)."""

    def test_finds_a_process_of_the_user_by_its_name_only(self):
        tool = load_tool()
        child = subprocess.Popen(["sleep", "30"])
        try:
            # Until the child has started the program, it is still this one by its name.
            deadline = time.monotonic() + 60
            while time.monotonic() < deadline:
                with open(f"/proc/{child.pid}/comm") as comm:
                    if comm.read().strip() == "sleep":
                        break
                time.sleep(0.01)
            self.assertIn(child.pid, tool.processes_named("sleep"))
            self.assertNotIn(child.pid, tool.processes_named("slee"))
            self.assertNotIn(child.pid, tool.processes_named("sleep", uid=os.getuid() + 1))
            with open("/proc/self/comm") as comm:
                self.assertNotIn(os.getpid(), tool.processes_named(comm.read().strip()))
        finally:
            child.kill()
            child.wait()


if __name__ == "__main__":
    unittest.main()
