#!/usr/bin/env python3
"""Hostile requests against a real nimbrel-backend on loopback: each case starts its own service
on port 0, attacks it, and then shows that a normal login still succeeds."""

import http.client
import json
import os
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

EXECUTABLE = sys.argv.pop(1)
CONTENT = sys.argv.pop(1)


class Backend:
    def __init__(self, *extra):
        self.folder = tempfile.TemporaryDirectory()
        self.process = subprocess.Popen(
            [EXECUTABLE, "--host", "127.0.0.1", "--port", "0", "--data", self.folder.name,
             "--content", CONTENT, "--exit-on-stdin-close", *extra],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        line = self.process.stdout.readline().decode()
        if not line.startswith("LISTENING "):
            raise RuntimeError("the service did not start: " + line)
        self.port = int(line.split()[1])

    def close(self):
        self.process.stdin.close()
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.process.stdout.close()
        self.folder.cleanup()

    def post(self, path, body, headers=None, timeout=10):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        try:
            data = body if isinstance(body, bytes) else json.dumps(body).encode()
            connection.request("POST", path, data,
                               {"Content-Type": "application/json", **(headers or {})})
            answer = connection.getresponse()
            return answer.status, json.loads(answer.read() or b"null")
        finally:
            connection.close()

    def login(self, device="attack-check", timeout=10):
        status, body = self.post("/Client/LoginWithAndroidDeviceID",
                                 {"TitleId": "NIMBREL", "AndroidDeviceId": device,
                                  "CreateAccount": True}, timeout=timeout)
        return status, body


class Attacks(unittest.TestCase):
    def setUp(self):
        self.backend = Backend()

    def tearDown(self):
        self.backend.close()

    def assertStillServes(self, timeout=10):
        status, body = self.backend.login(timeout=timeout)
        self.assertEqual(status, 200, body)
        self.assertTrue(body["data"]["SessionTicket"])
        self.assertIsNone(self.backend.process.poll(), "the service has ended")

    def test_deeply_nested_bodies_are_refused(self):
        status, body = self.backend.login("deep-player")
        ticket = body["data"]["SessionTicket"]
        deep = b"[" * 100000 + b"]" * 100000
        cases = [
            ("/Client/ExecuteCloudScript",
             b'{"FunctionName":"BootstrapPlayer","FunctionParameter":' + deep + b"}",
             {"X-Authorization": ticket}),
            ("/Client/GetUserReadOnlyData", b'{"Keys":' + deep + b"}",
             {"X-Authorization": ticket}),
            ("/Server/UpdateUserReadOnlyData", b'{"Data":{"Deck":' + deep + b"}}",
             {"X-SecretKey": os.environ["NIMBREL_BACKEND_SECRET_KEY"]}),
            ("/Client/LoginWithAndroidDeviceID", b'{"TitleId":' + deep + b"}", {}),
        ]
        for path, text, headers in cases:
            with self.subTest(path=path):
                status, answer = self.backend.post(path, text, headers)
                self.assertEqual(status, 400, answer)
                self.assertEqual(answer["error"], "InvalidParams")
                self.assertEqual(answer["errorCode"], 1000)
        # Brackets inside a string are text, not nesting.
        status, answer = self.backend.post(
            "/Client/ExecuteCloudScript",
            {"FunctionName": "NoSuchFunction", "FunctionParameter": {"Note": '"[{' * 100}},
            {"X-Authorization": ticket})
        self.assertEqual(status, 200, answer)
        self.assertStillServes()

    def test_a_body_over_the_limit_is_refused_before_it_is_read(self):
        # Only the headers are sent: a service that waited for the body would not answer in time.
        for length in ["200000000", "99999999999999999999999999"]:
            with self.subTest(length=length):
                attacker = http.client.HTTPConnection("127.0.0.1", self.backend.port, timeout=1)
                try:
                    attacker.putrequest("POST", "/Client/LoginWithAndroidDeviceID")
                    attacker.putheader("Content-Type", "application/json")
                    attacker.putheader("Content-Length", length)
                    attacker.endheaders()
                    answer = attacker.getresponse()
                    self.assertEqual(answer.status, 413)
                    self.assertEqual(json.loads(answer.read())["errorCode"], 1000)
                finally:
                    attacker.close()
        self.assertStillServes()

    def test_the_body_limit_is_a_setting(self):
        self.backend.close()
        self.backend = Backend("--max-body-bytes", "100")
        status, answer = self.backend.post("/Client/LoginWithAndroidDeviceID",
                                           {"TitleId": "NIMBREL", "AndroidDeviceId": "x" * 200})
        self.assertEqual(status, 413, answer)
        self.assertEqual(answer["errorCode"], 1000)
        status, answer = self.backend.post("/Client/LoginWithAndroidDeviceID",
                                           {"TitleId": "NIMBREL", "AndroidDeviceId": "short",
                                            "CreateAccount": True})
        self.assertEqual(status, 200, answer)

    def test_idle_and_dripping_connections_do_not_lock_others_out(self):
        stop = threading.Event()
        held = []

        def drip(connection):
            # One byte of a request line a second, never finishing it.
            while not stop.is_set():
                try:
                    connection.sendall(b"P")
                except OSError:
                    return
                stop.wait(1)

        try:
            for index in range(48):
                connection = socket.create_connection(("127.0.0.1", self.backend.port))
                held.append(connection)
                if index % 2:
                    threading.Thread(target=drip, args=(connection,), daemon=True).start()
            time.sleep(0.5)
            started = time.monotonic()
            self.assertStillServes(timeout=4)
            self.assertLess(time.monotonic() - started, 4)
        finally:
            stop.set()
            for connection in held:
                connection.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
