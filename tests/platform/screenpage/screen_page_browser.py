#!/usr/bin/env python3
"""Opens the screen page of a running campus app in headless Chromium and uses it as a person
would: clicks where a control is drawn and sees the picture and the side panel change.

    screen_page_browser.py CAMPUS_EXECUTABLE

Everything stays on 127.0.0.1: the app serves the page on a free loopback port and the browser
runs with its network features off.
"""
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

BOUND = 60  # seconds for each wait


def start_app(executable, sandbox):
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    app = subprocess.Popen([executable, "--sandbox", sandbox, "--screen", "127.0.0.1:0"],
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
    found = {}

    def read():
        for line in app.stdout:
            sys.stdout.write("app: " + line)
            m = re.search(r"open (http://127\.0\.0\.1:\d+/) in a browser", line)
            if m and "address" not in found:
                found["address"] = m.group(1)

    threading.Thread(target=read, daemon=True).start()
    deadline = time.time() + BOUND
    while "address" not in found:
        if app.poll() is not None or time.time() > deadline:
            app.kill()
            raise SystemExit("the app did not print its screen address")
        time.sleep(0.05)
    return app, found["address"]


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for arg in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-dev-shm-usage", "--user-data-dir=" + profile, "--window-size=1200,1000"]:
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to run as root otherwise
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def click_at(driver, image, x, y):
    """A click at (x, y) points of the window as drawn, wherever the page has put the picture."""
    driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", image)
    box = driver.execute_script("return arguments[0].getBoundingClientRect().toJSON()", image)
    points = driver.execute_script(
        "const s = document.getElementById('sharp').checked ? 2 : 1;"
        "return [arguments[0].naturalWidth / s, arguments[0].naturalHeight / s]", image)
    actions = ActionBuilder(driver)
    actions.pointer_action.move_to_location(int(box["left"] + x * box["width"] / points[0]),
                                            int(box["top"] + y * box["height"] / points[1]))
    actions.pointer_action.click()
    actions.perform()


def main():
    executable = sys.argv[1]
    with tempfile.TemporaryDirectory() as sandbox, tempfile.TemporaryDirectory() as profile:
        app, address = start_app(executable, sandbox)
        driver = None
        try:
            driver = browser(profile)
            driver.set_page_load_timeout(BOUND)
            wait = WebDriverWait(driver, BOUND)
            driver.get(address)
            image = driver.find_element(By.ID, "screen")
            status = driver.find_element(By.ID, "status")
            wait.until(lambda d: d.execute_script(
                "const i = arguments[0]; return i.complete && i.naturalWidth > 0", image))
            # The first page is the main tab shell on its chat list.
            wait.until(lambda d: "RecentViewController" in d.find_element(By.ID, "controllers").text)
            assert "搜索" in driver.find_element(By.ID, "views").text, "the side panel lists the search field"
            first = image.get_attribute("src")

            # A click on the last tab (settings, at the bottom right) shows its page, drawn and listed.
            click_at(driver, image, 328, 655)
            wait.until(lambda d: "AppSettingViewController" in d.find_element(By.ID, "controllers").text)
            wait.until(lambda d: image.get_attribute("src") != first)

            # A system action from the side panel.
            driver.find_element(By.ID, "network").click()
            wait.until(lambda d: "network off" in status.text)
            print("the screen page works in the browser")
        finally:
            if driver is not None:
                driver.quit()
            app.terminate()
            try:
                app.wait(timeout=10)
            except subprocess.TimeoutExpired:
                app.kill()


if __name__ == "__main__":
    main()
