var orvLibNo=5;
//@include orvcore.js
