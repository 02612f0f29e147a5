#!/usr/bin/python3
"""SMTP peer for the tests: STARTTLS (or TLS from the start) and AUTH required.

Arguments: cert key outdir user password mode [refuse]
mode "starttls" or "tls"; refuse: an SMTP code that DATA answers with, or "stall": the DATA command
is never answered.
Each letter becomes outdir/<n>.json: sender, recipients, login, subject, Message-ID, charset, text
and the attachments (base64). Prints the port on the first line, then serves until killed.
"""
import asyncio, base64, threading, time, email, email.policy, json, os, socket, ssl, sys

import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

warnings.simplefilter("ignore")
cert, key, outdir, user, password, mode = sys.argv[1:7]
refuse = sys.argv[7] if len(sys.argv) > 7 else ""

context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login.decode() == user \
        and auth_data.password.decode() == password
    if ok:
        session.gv_login = user
    return AuthResult(success=ok, handled=False)


class Handler:
    count = 0

    async def handle_DATA(self, server, session, envelope):
        if refuse:
            return refuse + " refused by the test"
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        text_part = next(p for p in message.walk() if p.get_content_type() == "text/plain"
                         and p.get_filename() is None)
        attachments = {p.get_filename(): base64.b64encode(p.get_payload(decode=True)).decode()
                       for p in message.walk() if p.get_filename()}
        Handler.count += 1
        with open(os.path.join(outdir, "%d.json" % Handler.count), "w", encoding="utf-8") as f:
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                       "login": getattr(session, "gv_login", ""),
                       "subject": str(message["subject"]), "message_id": str(message["message-id"] or ""),
                       "charset": text_part.get_content_charset(),
                       "text": text_part.get_content(), "attachments": attachments}, f, ensure_ascii=False)
        return "250 OK"


class StallingSMTP(SMTP):
    async def smtp_DATA(self, arg):
        await asyncio.sleep(600)


class StallingController(Controller):
    def factory(self):
        return StallingSMTP(self.handler, **self.SMTP_kwargs)


probe = socket.socket()
probe.bind(("127.0.0.1", 0))
port = probe.getsockname()[1]
probe.close()
kwargs = dict(auth_required=True, authenticator=authenticator)
serving = StallingController if refuse == "stall" else Controller
if mode == "tls":
    controller = serving(Handler(), hostname="127.0.0.1", port=port, ssl_context=context,
                            server_hostname="127.0.0.1", auth_require_tls=False, **kwargs)
else:
    controller = serving(Handler(), hostname="127.0.0.1", port=port, tls_context=context,
                            require_starttls=True, auth_require_tls=True, **kwargs)
controller.start()
print(port, flush=True)
# A peer ends with the test that started it, even when the test dies.
parent = os.getppid()


def watch_parent():
    while os.getppid() == parent:
        time.sleep(0.5)
    os._exit(0)


threading.Thread(target=watch_parent, daemon=True).start()
# A peer never outlives its test run by long.
time.sleep(600)
controller.stop()
